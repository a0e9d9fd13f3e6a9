#pragma once
// Triangle meshes as plain data.
//
// World axes are left-handed: x right, y up, z away from the camera (the camera sits at -z
// looking along +z), so a face the camera sees has normal -z. Triangles wind counter-clockwise
// as seen from the side their normal points to (glFrontFace(GL_CCW) with a left-handed
// projection). In these coordinates glm::cross(b - a, c - a) points *into* the surface;
// faceNormal() gives the outward one. Texture v runs upward: v = 0 is the bottom of a picture.
// The types are the engine's (platform/core/Assets.h), which the program hands the meshes to.
#include <glm/glm.hpp>

#include "platform/core/Assets.h"

namespace discup::content {

using discup::MeshData;
using discup::Vertex;

// Outward unit normal of the triangle a, b, c under the winding above (zero if degenerate).
inline glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(c - a, b - a);
    const float len = glm::length(n);
    return len > 0.0f ? n / len : glm::vec3(0.0f);
}

}  // namespace discup::content
