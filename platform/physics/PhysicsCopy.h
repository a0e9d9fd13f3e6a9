#pragma once
// A detached copy of a scene's physics world: the same bodies, shapes, masses, damping, velocities
// and fixed step rules, stepped on its own. Nothing is drawn and no component is called; trigger
// entries are only recorded. It shares nothing with the scene once made, so a planner may step it
// anywhere (another thread included) and make further copies of it at any point.
// Box2D's step profile is not kept for a copy: no clock is read while it steps (PhysicsCopy.cpp).
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace discup {

class GameObject;

// The motion of one body of a copy: world units, radians, per second.
struct BodyState {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;
};

class PhysicsCopy {
public:
    friend class PhysicsWorld;
    // Shape and depth of one collider, as the contact filter of the scene sees it.
    struct FixtureInfo {
        float z = 0.0f;
        float halfDepth = 0.0f;
        bool enabled = true;
    };
    ~PhysicsCopy();
    PhysicsCopy(const PhysicsCopy&) = delete;
    PhysicsCopy& operator=(const PhysicsCopy&) = delete;

    // A further copy with this copy's current motion (contacts start afresh).
    std::unique_ptr<PhysicsCopy> clone() const;

    // The body of `object` in this copy, -1 when the object has none. Only compares addresses.
    int bodyOf(const GameObject* object) const;
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    BodyState state(int body) const;
    // Velocity change of impulse / mass at once.
    void applyImpulse(int body, glm::vec2 impulse);
    // Applied over the next step only.
    void addForce(int body, glm::vec2 force);
    void setDrag(int body, float drag);
    // One step of `dt` seconds with the scene's iteration counts.
    void step(float dt);
    // Trigger entries of the last step, as (body, trigger's body).
    const std::vector<std::pair<int, int>>& triggerEntries() const { return entries_; }
    // True when no moving body is faster than `speed`.
    bool restingBelow(float speed) const;

private:
    class Listener;
    class Filter;
    PhysicsCopy();
    // Copies every body of `source`; `info` gives each fixture's depth, `owner` each body's object.
    void copyFrom(const b2World& source, const std::function<FixtureInfo(const b2Fixture&)>& info,
                  const std::function<const GameObject*(const b2Body&)>& owner);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<b2Body*> bodies_;
    std::vector<const GameObject*> owners_;  // by body index
    std::vector<FixtureInfo> fixtures_;      // by the index kept in each fixture's user data
    std::vector<std::pair<int, int>> entries_;
};

}  // namespace discup
