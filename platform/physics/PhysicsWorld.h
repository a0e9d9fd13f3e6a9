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
    // The body has a force waiting for the next step.
    void forceAdded(Rigidbody& body);
    void objectDestroyed(GameObject& object);
    // What ray casts may hit changed (a collider switched, an object shown, hidden or gone).
    void pickablesChanged() { ++pickVersion_; }
    // The scene's components changed (one added, or an object's gone): the colliders are listed again.
    void componentsChanged() {
        ++componentVersion_;
        pickablesChanged();
    }
    // A body's shape, type, mass or presence changed outside a step.
    void bodyChanged() { ++bodyEpoch_; }
    // Box2D's own time for every step of this world so far, in milliseconds (its step profile).
    double box2dMilliseconds() const { return box2dMs_; }
    // The Box2D world itself; whoever holds it may step or change it, so bodies are placed afresh.
    b2World& world() {
        bodyChanged();
        return *world_;
    }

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
        // The body was last placed at placedX, placedY, placedAngle (their bits) in body epoch
        // placedAt: placing it there again before the epoch changes changes nothing in Box2D.
        std::uint64_t placedAt = 0;
        std::uint32_t placedX = 0, placedY = 0, placedAngle = 0;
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
    // The bodies whose force waits for a step (a disabled body's keeps waiting), each once.
    std::vector<Rigidbody*> pushed_;
    // Every collider of the scene in scene order, as of component version collidersAt_, and of
    // those the enabled ones of active objects, as of pick version pickableAt_.
    mutable std::vector<Collider*> colliders_;
    mutable std::uint64_t collidersAt_ = 0;
    std::uint64_t componentVersion_ = 1;
    mutable std::vector<Collider*> pickable_;
    mutable std::uint64_t pickableAt_ = 0;
    std::uint64_t pickVersion_ = 1;
    // Counts steps and every change to a body other than placing it: a body placed again at the
    // same pose within one epoch is left as it is.
    std::uint64_t bodyEpoch_ = 1;
    double box2dMs_ = 0.0;
    bool stepping_ = false;
    friend class Rigidbody;
};

}  // namespace discup
