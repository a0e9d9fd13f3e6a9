/*
 * Rebuilds a Box2D world body by body and steps it apart from the scene. Bodies, owners and
 * fixture depths are kept in vectors, and the user data of each copied body and fixture holds its
 * index there instead of a pointer. The contact filter and listener work from those indices alone,
 * so stepping reads no component. The same copying routine serves both the first copy from the
 * scene and clone().
 */
#include "platform/physics/PhysicsCopy.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace discup {

class PhysicsCopy::Listener : public b2ContactListener {
public:
    // Points at the owning copy's entries_, which step() empties before the world runs.
    std::vector<std::pair<int, int>>* entries = nullptr;
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        // Puts the sensor in b, so an entry reads (visitor, trigger). When both are sensors,
        // fixture B's body is listed as the visitor and fixture A's as the trigger.
        if (a->IsSensor()) std::swap(a, b);
        entries->emplace_back(static_cast<int>(a->GetBody()->GetUserData().pointer),
                              static_cast<int>(b->GetBody()->GetUserData().pointer));
    }
};

class PhysicsCopy::Filter : public b2ContactFilter {
public:
    // Points at the vector itself, not its elements, so it stays valid while copyFrom() appends.
    const std::vector<FixtureInfo>* fixtures = nullptr;
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const FixtureInfo& a = (*fixtures)[fa->GetUserData().pointer];
        const FixtureInfo& b = (*fixtures)[fb->GetUserData().pointer];
        if (!a.enabled || !b.enabled) return false;
        // Depths that merely touch do not collide: z 0 and 1 with half depths of 0.5 give 1 < 1,
        // which is false. The depths are those noted when the copy was made.
        return std::abs(a.z - b.z) < a.halfDepth + b.halfDepth;
    }
};

PhysicsCopy::PhysicsCopy()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<Listener>()),
      filter_(std::make_unique<Filter>()) {
    listener_->entries = &entries_;
    filter_->fixtures = &fixtures_;
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// Defined here because the header only declares the Box2D world, Listener and Filter, whose full
// types unique_ptr needs to delete them.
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
        // The index this body is about to take in bodies_ and owners_; both vectors must grow
        // together, once per body.
        def.userData.pointer = bodies_.size();
        b2Body* to = world_->CreateBody(&def);
        for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // Both shapes live until CreateFixture() below, which clones the one fd.shape points
            // at.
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
            // The filter looks up depths by this index, so the info must be appended in the same
            // step.
            fd.userData.pointer = fixtures_.size();
            fixtures_.push_back(info(*f));
            to->CreateFixture(&fd);
        }
        // Creating fixtures recomputes mass from density, so the source's own mass, centre and
        // inertia are put back only after the last one.
        if (from.GetType() == b2_dynamicBody) {
            b2MassData md;
            from.GetMassData(&md);
            to->SetMassData(&md);
        }
        bodies_.push_back(to);
        owners_.push_back(owner(from));
    }
}

std::unique_ptr<PhysicsCopy> PhysicsCopy::clone() const {
    std::unique_ptr<PhysicsCopy> copy(new PhysicsCopy());
    // Body indices carry over: copyFrom() visits this world's bodies in creation order, so body 3
    // here is body 3 in the clone. Forces added but not yet stepped are not carried over.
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

BodyState PhysicsCopy::state(int body) const {
    // The index is not checked; a -1 from bodyOf() must be caught by the caller, here and in the
    // methods below.
    const b2Body& b = *bodies_[static_cast<std::size_t>(body)];
    const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
    return {{p.x, p.y}, b.GetAngle(), {v.x, v.y}, b.GetAngularVelocity()};
}

void PhysicsCopy::applyImpulse(int body, glm::vec2 impulse) {
    // Acting at the centre of mass, the impulse adds no spin; the last argument wakes a sleeping
    // body.
    bodies_[static_cast<std::size_t>(body)]->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void PhysicsCopy::addForce(int body, glm::vec2 force) {
    // Calls made before the same step add up.
    bodies_[static_cast<std::size_t>(body)]->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void PhysicsCopy::setDrag(int body, float drag) { bodies_[static_cast<std::size_t>(body)]->SetLinearDamping(drag); }

void PhysicsCopy::step(float dt) {
    entries_.clear();
    world_->Step(dt, PhysicsWorld::velocityIterations, PhysicsWorld::positionIterations);
}

bool PhysicsCopy::restingBelow(float speed) const {
    for (const b2Body* b : bodies_)
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake() &&
            b->GetLinearVelocity().LengthSquared() > speed * speed)
            return false;
    return true;
}

}  // namespace discup
