#pragma once
// A camera looking along its object's +z axis. Screen points are pixels with the origin at the
// bottom left and y up; depth is the distance along the camera's forward axis.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

namespace discup {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.1f, 0.12f, 0.16f, 1.0f};

    // The active camera tagged "MainCamera" in the running scene; null when none.
    static Camera* main();

    // The picture is composed for this aspect (16:9). On a narrower screen the view grows taller
    // (orthographic size or field of view scaled by viewHeightScale()) so that the width seen at
    // 16:9 stays in view; on a wider one the view keeps its height and shows more at the sides.
    static constexpr float referenceAspect = 16.0f / 9.0f;

    float aspect() const;
    // 1 at 16:9 and wider; referenceAspect / aspect() on narrower screens.
    float viewHeightScale() const;
    // Half the view height in world units (orthographic), or the tangent of half the vertical
    // field of view (perspective), after the aspect correction.
    float halfViewHeight() const;
    // World to camera space (camera at origin, looking along +z).
    glm::mat4 viewMatrix() const;
    // Camera space to clip space (left-handed, depth -1..1).
    glm::mat4 projectionMatrix() const;

    // (pixel x, pixel y, depth).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The world point seen at pixel (x, y) at the given depth (z of the argument).
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a pixel, starting on the near plane.
    Ray screenPointToRay(const glm::vec3& screen) const;
};

}  // namespace discup
