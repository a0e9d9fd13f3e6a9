#pragma once
// A moving body in the pitch plane. Fields set before the scene loads take effect when the body is
// made; setters work at any time. Velocities are world units per second; z is ignored.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

class b2Body;

namespace discup {

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    void awake() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear damping: velocity shrinks by 1 / (1 + dt * drag) every physics step.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies (the fast ball).
    void setBullet(bool bullet);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second; only z turns the body.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Force: applied over the next physics step. Impulse: velocity change of F / mass at once.
    // VelocityChange: velocity change of F at once.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // Internal.
    b2Body* body = nullptr;
    void applySettings();

private:
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    glm::vec3 pendingForce_{0.0f};
    bool forceQueued_ = false;  // in the physics world's list of bodies with a waiting force
    friend class PhysicsWorld;
};

}  // namespace discup
