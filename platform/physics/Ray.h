/*
 * Plain values for ray casts: the ray that goes in and the record of one hit that comes out.
 */
#pragma once
#include <glm/vec3.hpp>

namespace discup {

class GameObject;
class Collider;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

}  // namespace discup
