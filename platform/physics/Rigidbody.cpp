/*
 * Keeps a body's settings in its own fields and passes them on to its Box2D body once there is
 * one. awake() registers with the scene's physics world; until body is set, setters only store
 * their value, while velocities and forces are dropped. applySettings() hands over damping, fixed
 * rotation and bullet. Changes to mass, type or flags call bodyChanged() first, so the world stops
 * relying on where it last placed its bodies.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace discup {

void Rigidbody::awake() { scene().physics().attachRigidbody(*this); }

void Rigidbody::applySettings() {
    if (!body) return;
    scene().physics().bodyChanged();
    body->SetLinearDamping(drag_);
    body->SetAngularDamping(angularDrag_);
    body->SetFixedRotation(freezeRotation_);
    body->SetBullet(bullet_);
    body->SetSleepingAllowed(true);
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    if (body) {
        scene().physics().bodyChanged();
        b2MassData md;
        body->GetMassData(&md);
        // Rotational inertia grows with the mass, as for the same shape made denser: mass 2 with I
        // 3 set to mass 4 gives I 6.
        if (md.mass > 0.0f) md.I *= mass / md.mass;
        md.mass = mass;
        body->SetMassData(&md);
    }
}

void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    if (body) body->SetLinearDamping(drag);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body) body->SetAngularDamping(drag);
}

void Rigidbody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (body) {
        scene().physics().bodyChanged();
        body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
        // Box2D's SetType works the mass out again from the fixtures, so the chosen mass has to be
        // put back.
        if (!kinematic) setMass(mass_);
    }
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body) {
        scene().physics().bodyChanged();
        body->SetFixedRotation(freeze);
    }
}

void Rigidbody::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body) {
        scene().physics().bodyChanged();
        body->SetBullet(bullet);
    }
}

glm::vec3 Rigidbody::velocity() const {
    if (!body) return glm::vec3(0.0f);
    const b2Vec2 v = body->GetLinearVelocity();
    return glm::vec3(v.x, v.y, 0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (body) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

glm::vec3 Rigidbody::angularVelocity() const { return glm::vec3(0.0f, 0.0f, body ? body->GetAngularVelocity() : 0.0f); }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (body) body->SetAngularVelocity(w.z);
}

void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
    if (!body) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            // Forces add up in pendingForce_, so a body already in the world's list is not queued
            // again.
            if (!forceQueued_) scene().physics().forceAdded(*this);
            break;
        case ForceMode::Impulse:
            body->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
            break;
        case ForceMode::VelocityChange:
            body->SetLinearVelocity(body->GetLinearVelocity() + b2Vec2(f.x, f.y));
            body->SetAwake(true);
            break;
    }
}

}  // namespace discup
