/*
 * Stores each transform's position, rotation and scale relative to its parent and derives world
 * values by walking up the parent chain. World setters convert through the parent into local
 * values, and ordinary setters then notify the owning object; the two FromBody setters skip that
 * notice. Angles cross this interface in degrees and are kept as quaternions.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace discup {

glm::quat Transform::fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. toEuler takes the matrix
    // apart in the same order, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is the sine of x. Rounding can push it slightly past 1, where asin would return
    // NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // can be recovered. All of it goes to y: x 90, y 50, z 20 comes back as x 90, y 30, z 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings each angle into 0 to 360: -90 becomes 270. A tiny negative such as -0.0001 would
        // become 359.9999, so values that close to a full turn are reported as 0.
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

glm::mat4 Transform::localToWorld() const {
    // Scale acts first, then rotation, then translation; the parent's matrix goes on the left.
    // Nothing is cached here, so each call costs one step per ancestor.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Needs a parent, as it dereferences parent_ unchecked.
glm::vec3 Transform::parentedPosition() const {
    return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)) : world;
    changed();
}

void Transform::setLocalPosition(const glm::vec3& local) {
    localPosition_ = local;
    changed();
}

void Transform::setRotation(const glm::quat& world) {
    // World rotation is the parent's times the local one, so the parent's inverse must stand on
    // the left.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    changed();
}

void Transform::setLocalRotation(const glm::quat& local) {
    localRotation_ = local;
    changed();
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(fromEuler(d)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(fromEuler(d)); }

// Multiplying on the right turns about the object's own axes, not the parent's.
void Transform::rotate(const glm::vec3& d) { setLocalRotation(localRotation_ * fromEuler(d)); }

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    // Passes false where changed() passes true, since position and rotation stay as they were.
    owner_.transformChanged(false);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // The world pose must be read before detach(), while it still follows from the old parent.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    const glm::vec3 scale = lossyScale();
    detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.scene().activityChanged();
    if (keepWorld) {
        localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(pos, 1.0f)) : pos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides axis by axis: world scale 2 under a parent of scale 4 gives local 0.5. Where the
        // parent's scale is 0, the world scale is taken over as it is, avoiding a division by
        // zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    }
    changed();
}

// Both FromBody setters need a parent and write the local value without calling changed(), so the
// owner isn't told of the move.
void Transform::setParentedPositionFromBody(const glm::vec3& world) {
    localPosition_ = glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::setParentedRotationFromBody(const glm::quat& world) {
    localRotation_ = glm::inverse(parent_->rotation()) * world;
}

void Transform::changed() { owner_.transformChanged(true); }

}  // namespace discup
