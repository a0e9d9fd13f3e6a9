#pragma once
// The Box2D world of one scene, stepped at the fixed step. Each object with a collider gets one
// body: dynamic or kinematic with a Rigidbody, static without. Contacts and trigger entries found
// during a step are delivered after it to every component of both objects.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Ray.h"

class b2World;
class b2Body;

namespace discup {

class Scene;
class Collider;
class Rigidbody;
class PhysicsCopy;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    // Iterations of every step, here and in copies.
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    void step(float dt);

    // A detached copy of the world as it stands, for look-ahead: see PhysicsCopy.
    std::unique_ptr<PhysicsCopy> copy() const;

    // Every hit of enabled colliders of active objects along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = 1e9f) const;

    // Internal: used by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void attachRigidbody(Rigidbody& body);
    void activeChanged(GameObject& object);
    void objectDestroyed(GameObject& object);
    // What ray casts may hit changed (a collider added or switched, an object shown, hidden or gone).
    void pickablesChanged() { ++pickVersion_; }
    b2World& world() { return *world_; }

    // One object's body; it follows the object's transform when game code moves the object.
    struct Record : TransformListener {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        Rigidbody* rigidbody = nullptr;
        glm::quat baseRotation{1, 0, 0, 0};
        std::vector<Collider*> colliders;
        // The inverse of the turn about z by turnAngle radians, kept for the next move at that angle.
        float turnAngle = std::numeric_limits<float>::quiet_NaN();
        glm::quat inverseTurn{1, 0, 0, 0};
        void transformChanged(GameObject& object, bool moved) override;
    };

private:
    class Listener;
    class Filter;
    Record& recordFor(GameObject& object);
    void createBody(GameObject& object, Record& record);
    void updateMass(Record& record);
    void syncFromBodies();
    void moved(GameObject& object, Record& record);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unordered_map<GameObject*, Record> records_;  // node-based: a Record stays where it is
    // The records with a Rigidbody, in the order they got it: the bodies a step moves.
    std::vector<std::pair<GameObject*, Record*>> moving_;
    // The enabled colliders of active objects in scene order, as of pick version pickableAt_.
    mutable std::vector<Collider*> pickable_;
    mutable std::uint64_t pickableAt_ = 0;
    std::uint64_t pickVersion_ = 1;
    bool stepping_ = false;
    friend class Rigidbody;
};

}  // namespace discup
