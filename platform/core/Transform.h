#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// World: x right, y up the pitch, z away from the camera (left-handed). Euler angles are degrees,
// applied about z, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace discup {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // World position; writing it also moves the object's physics body (and its children's).
    glm::vec3 position() const { return parent_ ? parentedPosition() : localPosition_; }
    void setPosition(const glm::vec3& world);
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& local);

    glm::quat rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
    void setRotation(const glm::quat& world);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& local);
    // World rotation as Euler degrees in [0, 360).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    // Turns about the object's own axes by Euler degrees.
    void rotate(const glm::vec3& degrees);

    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& scale);
    // Product of the scales up the parent chain (rotation ignored).
    glm::vec3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

    // Unit axes of the object in world space: local +z, +x and +y.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    Transform* parent() const { return parent_; }
    // Re-parents; keepWorld keeps the world position, rotation and scale.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    GameObject& gameObject() const { return owner_; }

    // Shows the object at a world pose without telling its physics body (a replay): the body keeps
    // its own state, and the physics writes the body's pose back the next time the body moves.
    void showAt(const glm::vec3& world, const glm::quat& rotation) {
        setPositionFromBody(world);
        setRotationFromBody(rotation);
    }

    // Internal: the physics layer writes body motion back without echoing it to the body.
    void setPositionFromBody(const glm::vec3& world) {
        if (parent_)
            setParentedPositionFromBody(world);
        else
            localPosition_ = world;
    }
    void setRotationFromBody(const glm::quat& world) {
        if (parent_)
            setParentedRotationFromBody(world);
        else
            localRotation_ = world;
    }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    glm::vec3 parentedPosition() const;
    void setParentedPositionFromBody(const glm::vec3& world);
    void setParentedRotationFromBody(const glm::quat& world);
    void changed();
    void detach();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    friend class GameObject;
};

}  // namespace discup
