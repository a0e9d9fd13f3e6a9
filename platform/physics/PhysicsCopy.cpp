/*
 * Rebuilds a Box2D world body by body and steps it apart from its source. Each copied body and
 * fixture carries an index in its user data: the body's leads into bodies_ and owners_, the
 * fixture's into fixtures_. The contact filter uses the fixture index to compare depths, and the
 * listener uses the body index to record trigger entries during a step. Callers find a body's
 * index with bodyOf(), push the body, call step(), then read state() and triggerEntries().
 */
#include "platform/physics/PhysicsCopy.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <box2d/b2_timer.h>
#include <sys/time.h>
// The replacement timer at the end of the file writes m_start_sec and m_start_usec, members that
// b2Timer has only on some platforms.
#define DISCUP_UNTIMED_COPIES 1
#endif

namespace discup {
namespace {
// True while this thread steps a copy: nobody reads a copy's step profile.
thread_local bool steppingCopy = false;
}  // namespace

// Box2D calls this from inside Step, while the world is locked, so it only notes indices and
// changes no body.
class PhysicsCopy::Listener : public b2ContactListener {
public:
    std::vector<std::pair<int, int>>* entries = nullptr;
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        // Puts the trigger second. When both are triggers the pair is still recorded once.
        if (a->IsSensor()) std::swap(a, b);
        entries->emplace_back(static_cast<int>(a->GetBody()->GetUserData().pointer),
                              static_cast<int>(b->GetBody()->GetUserData().pointer));
    }
};

// Decides which fixtures may touch, since Box2D itself knows nothing of z.
class PhysicsCopy::Filter : public b2ContactFilter {
public:
    const std::vector<FixtureInfo>* fixtures = nullptr;
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const FixtureInfo& a = (*fixtures)[fa->GetUserData().pointer];
        const FixtureInfo& b = (*fixtures)[fb->GetUserData().pointer];
        // A disabled collider keeps its fixture and its index in the copy but meets nothing.
        if (!a.enabled || !b.enabled) return false;
        // Depths that just meet do not collide: at z 0 and 1 with half depths of 0.5 each, 1 < 1
        // is false.
        return std::abs(a.z - b.z) < a.halfDepth + b.halfDepth;
    }
};

PhysicsCopy::PhysicsCopy()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<Listener>()),
      filter_(std::make_unique<Filter>()) {
    // The listener and filter point into this object's own vectors, and the world keeps plain
    // pointers to both, so the object must stay at one address.
    listener_->entries = &entries_;
    filter_->fixtures = &fixtures_;
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// Defined here because the header only declares b2World, Listener and Filter, and unique_ptr needs
// the full types to delete them.
PhysicsCopy::~PhysicsCopy() = default;

void PhysicsCopy::copyFrom(const b2World& source, const std::function<FixtureInfo(const b2Fixture&)>& info,
                           const std::function<const GameObject*(const b2Body&)>& owner) {
    // Box2D lists bodies newest first; copying them in the reverse of that order keeps the
    // scene's creation order, and with it the order in which contacts are solved.
    std::vector<const b2Body*> order;
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const b2Body& from = **it;
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.angularVelocity = from.GetAngularVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.angularDamping = from.GetAngularDamping();
        def.allowSleep = from.IsSleepingAllowed();
        def.awake = from.IsAwake();
        def.fixedRotation = from.IsFixedRotation();
        def.bullet = from.IsBullet();
        def.enabled = from.IsEnabled();
        def.gravityScale = from.GetGravityScale();
        // The slot this body takes in bodies_ and owners_ at the end of the loop; both must grow
        // by exactly one per body.
        def.userData.pointer = bodies_.size();
        b2Body* to = world_->CreateBody(&def);
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // These may live on the stack: CreateFixture makes its own copy of the shape.
            b2CircleShape circle;
            b2PolygonShape polygon;
            if (f->GetType() == b2Shape::e_circle) {
                circle = *static_cast<const b2CircleShape*>(f->GetShape());
                fd.shape = &circle;
            } else if (f->GetType() == b2Shape::e_polygon) {
                polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
                fd.shape = &polygon;
            } else {
                continue;  // the scenes make circles and boxes only
            }
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            // Taken before the push, so it names the slot that info() is about to fill. A skipped
            // shape takes no slot.
            fd.userData.pointer = fixtures_.size();
            fixtures_.push_back(info(*f));
            to->CreateFixture(&fd);
        }
        // CreateFixture recomputes the mass from the densities, so the source's mass, centre and
        // inertia are set after the last fixture; earlier they would be overwritten.
        if (from.GetType() == b2_dynamicBody) {
            b2MassData md;
            from.GetMassData(&md);
            to->SetMassData(&md);
        }
        bodies_.push_back(to);
        owners_.push_back(owner(from));
    }
}

// Bodies are copied in creation order, so a body has the same index in the clone as here, and an
// index from bodyOf() serves for both. A body already inside a trigger is recorded as entering
// again on the clone's first step, because its contact is new there.
std::unique_ptr<PhysicsCopy> PhysicsCopy::clone() const {
    std::unique_ptr<PhysicsCopy> copy(new PhysicsCopy());
    copy->copyFrom(
        *world_, [this](const b2Fixture& f) { return fixtures_[const_cast<b2Fixture&>(f).GetUserData().pointer]; },
        [this](const b2Body& b) { return owners_[const_cast<b2Body&>(b).GetUserData().pointer]; });
    return copy;
}

int PhysicsCopy::bodyOf(const GameObject* object) const {
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == object) return static_cast<int>(i);
    return -1;
}

// The index is not checked: it must be from 0 to bodyCount() - 1, so a -1 from bodyOf() has to be
// caught before this or the calls below.
BodyState PhysicsCopy::state(int body) const {
    const b2Body& b = *bodies_[static_cast<std::size_t>(body)];
    const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
    return {{p.x, p.y}, b.GetAngle(), {v.x, v.y}, b.GetAngularVelocity()};
}

void PhysicsCopy::applyImpulse(int body, glm::vec2 impulse) {
    // The true wakes a sleeping body, which would otherwise ignore the impulse.
    bodies_[static_cast<std::size_t>(body)]->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void PhysicsCopy::addForce(int body, glm::vec2 force) {
    // Box2D clears forces at the end of a step, so a lasting force must be added again before each
    // one.
    bodies_[static_cast<std::size_t>(body)]->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

// Takes effect from the next step, where Box2D divides the velocity by 1 + dt * drag: a speed of 5
// with drag 1 and dt 0.02 becomes about 4.9.
void PhysicsCopy::setDrag(int body, float drag) { bodies_[static_cast<std::size_t>(body)]->SetLinearDamping(drag); }

void PhysicsCopy::step(float dt) {
    // Box2D reports only new contacts, so without this the entries of earlier steps would pile up.
    entries_.clear();
    // The flag is per thread, so a copy stepped on one thread leaves timing on the others alone.
    // It must drop again after Step, or a later scene step on this thread would measure 0.
    steppingCopy = true;
    world_->Step(dt, PhysicsWorld::velocityIterations, PhysicsWorld::positionIterations);
    steppingCopy = false;
}

// Compares squares to spare the root. Only linear speed counts, so a body spinning on the spot is
// at rest, as is one moving at exactly `speed`. Sleeping, disabled and non-dynamic bodies are
// passed over; with no others left the answer is true.
bool PhysicsCopy::restingBelow(float speed) const {
    for (const b2Body* b : bodies_)
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake() &&
            b->GetLinearVelocity().LengthSquared() > speed * speed)
            return false;
    return true;
}

}  // namespace discup

#ifdef DISCUP_UNTIMED_COPIES
// Box2D times each phase of every step, and each island, for b2World::GetProfile: a clock read
// or two each, about half of a copy's step with its few bodies. The look-ahead steps copies by
// the thousand and never reads their profile, so these stand in for Box2D's own timer (the
// executable's definitions come first) and read no clock while a copy steps; everywhere else they
// time as Box2D's do, and the scene's world keeps its profile.
b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
    // The start time stays unset here, which does no harm as long as GetMilliseconds() is asked
    // under the same flag: it then returns before reading it.
    if (discup::steppingCopy) return;
    timeval t{};
    gettimeofday(&t, nullptr);
    m_start_sec = static_cast<unsigned long long>(t.tv_sec);
    m_start_usec = static_cast<unsigned long long>(t.tv_usec);
}

float b2Timer::GetMilliseconds() const {
    if (discup::steppingCopy) return 0.0f;
    timeval t{};
    gettimeofday(&t, nullptr);
    // Signed, because the microsecond part can go below zero: from 10 s 900000 to 11 s 100000
    // gives 1 and -800000, so 1000 - 800 = 200 ms.
    const auto sec = static_cast<long long>(t.tv_sec) - static_cast<long long>(m_start_sec);
    const auto usec = static_cast<long long>(t.tv_usec) - static_cast<long long>(m_start_usec);
    return 1000.0f * static_cast<float>(sec) + 0.001f * static_cast<float>(usec);
}
#endif
