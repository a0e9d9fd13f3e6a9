#pragma once
// Collision shapes. The physics is planar (Box2D in x–y); each shape also has a depth along z, so
// that ray picking sees it in 3D and shapes whose depths do not overlap never touch. Sizes are in
// the object's units and multiplied by its lossy scale; rotation counts only about z.
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

class b2Fixture;

namespace discup {

class GameObject;

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.2f;
    float restitution = 0.5f;
    glm::vec3 center{0.0f};  // offset from the object's position

    void awake() override;
    void onDestroy() override;
    void enabledChanged() override;

    // Nearest hit of the ray with this shape's 3D form; empty when it misses.
    virtual std::optional<float> intersect(const Ray& ray) const = 0;
    // World centre and half depth along z.
    glm::vec3 worldCenter() const;
    virtual float halfDepth() const = 0;

    // Internal: owned by the physics world.
    b2Fixture* fixture = nullptr;
};

// A cylinder standing along z: a circle in the pitch plane.
class CircleCollider : public Collider {
public:
    CircleCollider(float radius = 0.5f, float height = 1.0f) : radius(radius), height(height) {}
    float radius;
    float height;
    float worldRadius() const;
    float halfDepth() const override;
    std::optional<float> intersect(const Ray& ray) const override;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius(radius) {}
    float radius;
    float worldRadius() const;
    float halfDepth() const override;
    std::optional<float> intersect(const Ray& ray) const override;
};

// The pitch-plane radius of a round object (its circle or sphere collider); `fallback` for an
// object without one.
float roundRadius(const GameObject& object, float fallback);

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size(size) {}
    glm::vec3 size;
    glm::vec3 worldSize() const;
    // Rotation about z in radians, from the object's right axis.
    float worldAngle() const;
    float halfDepth() const override;
    std::optional<float> intersect(const Ray& ray) const override;
};

}  // namespace discup
