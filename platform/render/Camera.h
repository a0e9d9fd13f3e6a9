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

    float aspect() const;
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
