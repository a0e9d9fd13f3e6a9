/*
 * Keeps one Box2D world in step with a scene's 3D objects. The component calls (addCollider,
 * attachRigidbody, activeChanged, objectDestroyed) build and edit a Record per object, which ties
 * the object to its body, colliders and Rigidbody. Data flows both ways: moved() pushes a
 * transform change into the body, and syncFromBodies() writes simulated poses back after a step.
 * step() applies waiting forces, runs Box2D, syncs transforms and only then hands out the contacts
 * queued by the listener. Ray casts bypass Box2D and test the colliders themselves, through lists
 * rebuilt when version counters move on.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/Rigidbody.h"

namespace discup {
namespace {

// One contact start, held until the step is over. relativeVelocity is a's velocity minus b's, so
// it must be negated when reported to b.
struct ContactEvent {
    GameObject* a;
    GameObject* b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 relativeVelocity;
};

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

glm::quat zRotation(float radians) { return glm::angleAxis(radians, glm::vec3(0, 0, 1)); }

}  // namespace

// Only queues events: Box2D locks its world during callbacks, when bodies and fixtures cannot be
// created or destroyed. Game callbacks are free to do that because step() runs them after the lock
// is gone.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    std::vector<ContactEvent> events;
    void BeginContact(b2Contact* contact) override {
        Collider* ca = colliderOf(contact->GetFixtureA());
        Collider* cb = colliderOf(contact->GetFixtureB());
        if (!ca || !cb) return;
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        // A sensor contact has no manifold points, so the position of body A stands in for the
        // contact point.
        const b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : ba->GetPosition();
        const b2Vec2 rv = ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p);
        events.push_back({&ca->gameObject(), &cb->gameObject(), trigger, glm::vec3(p.x, p.y, ca->worldCenter().z),
                          glm::vec3(rv.x, rv.y, 0.0f)});
    }
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider* ca = colliderOf(fa);
        Collider* cb = colliderOf(fb);
        if (!ca || !cb || !ca->enabled() || !cb->enabled()) return false;
        // Shapes at depths that do not overlap pass each other, as they would in 3D.
        const float dz = std::abs(ca->worldCenter().z - cb->worldCenter().z);
        // Centres 1.0 apart in z with half depths 0.5 and 0.25 give 1.0 < 0.75, so the shapes
        // pass. The test is strict: depths that merely touch do not collide.
        return dz < ca->halfDepth() + cb->halfDepth();
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<Listener>()),
      filter_(std::make_unique<Filter>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// Colliders, Rigidbodies and objects hold raw pointers into this world and its records, so these
// are cleared before the members are freed.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [obj, rec] : records_) {
        for (Collider* c : rec.colliders) c->fixture = nullptr;
        if (rec.rigidbody) rec.rigidbody->body = nullptr;
        obj->setTransformListener(nullptr);
    }
}

PhysicsWorld::Record& PhysicsWorld::recordFor(GameObject& object) {
    // A null body marks a record just inserted by this lookup. Whichever comes first, a collider
    // or a Rigidbody, creates the body.
    Record& rec = records_[&object];
    if (!rec.body) createBody(object, rec);
    return rec;
}

void PhysicsWorld::Record::transformChanged(GameObject& object, bool moved) {
    if (moved) world->moved(object, *this);
}

void PhysicsWorld::createBody(GameObject& object, Record& rec) {
    b2BodyDef def;
    Rigidbody* rb = object.getComponent<Rigidbody>();
    def.type = rb ? (rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody) : b2_staticBody;
    const glm::vec3 p = object.transform().position();
    def.position.Set(p.x, p.y);
    // The body's angle counts only the turn about z since creation; the object's full 3D rotation
    // at this moment goes into baseRotation, and syncFromBodies() multiplies the two.
    def.angle = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&object);
    def.enabled = object.activeInHierarchy();
    rec.world = this;
    rec.body = world_->CreateBody(&def);
    rec.baseRotation = object.transform().rotation();
    rec.rigidbody = rb;
    if (rb) {
        rb->body = rec.body;
        rb->applySettings();
        moving_.emplace_back(&object, &rec);
    }
    object.setTransformListener(&rec);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.fixture) return;
    bodyChanged();
    Record& rec = recordFor(c.gameObject());
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = c.friction;
    fd.restitution = c.restitution;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    const glm::vec3 offset = c.center * c.transform().lossyScale();
    b2CircleShape circle;
    b2PolygonShape box;
    if (auto* cc = dynamic_cast<CircleCollider*>(&c)) {
        circle.m_radius = cc->worldRadius();
        circle.m_p.Set(offset.x, offset.y);
        fd.shape = &circle;
    } else if (auto* sc = dynamic_cast<SphereCollider*>(&c)) {
        circle.m_radius = sc->worldRadius();
        circle.m_p.Set(offset.x, offset.y);
        fd.shape = &circle;
    } else if (auto* bc = dynamic_cast<BoxCollider*>(&c)) {
        const glm::vec3 s = bc->worldSize();
        // SetAsBox takes half sizes. The floor keeps a flat box from becoming a degenerate
        // polygon: a width of 0.004 gives 0.002, raised to 0.005.
        box.SetAsBox(std::max(0.005f, s.x * 0.5f), std::max(0.005f, s.y * 0.5f), b2Vec2(offset.x, offset.y),
                     bc->worldAngle());
        fd.shape = &box;
    } else {
        return;
    }
    c.fixture = rec.body->CreateFixture(&fd);
    rec.colliders.push_back(&c);
    // Creating a fixture with density makes Box2D recompute the mass from the shapes, so the
    // Rigidbody's own mass has to be put back.
    updateMass(rec);
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = records_.find(&c.gameObject());
    if (it == records_.end() || !c.fixture) return;
    bodyChanged();
    Record& rec = it->second;
    rec.body->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    rec.colliders.erase(std::remove(rec.colliders.begin(), rec.colliders.end(), &c), rec.colliders.end());
    updateMass(rec);
}

void PhysicsWorld::refreshCollider(Collider& c) {
    pickablesChanged();
    bodyChanged();
    // Marks the fixture's existing contacts for filtering again, so that Filter sees a changed
    // enabled state even for shapes already touching.
    if (c.fixture) c.fixture->Refilter();
}

void PhysicsWorld::attachRigidbody(Rigidbody& rb) {
    bodyChanged();
    Record& rec = recordFor(rb.gameObject());
    // If recordFor() has just made the body, createBody() may already have found this Rigidbody
    // and listed it; the check prevents a second entry in moving_. It must come before the
    // assignment below.
    if (!rec.rigidbody) moving_.emplace_back(&rb.gameObject(), &rec);
    rec.rigidbody = &rb;
    rb.body = rec.body;
    // SetType resets the mass data, hence the updateMass() call at the end.
    rec.body->SetType(rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody);
    rb.applySettings();
    updateMass(rec);
}

// Gives a dynamic body the Rigidbody's mass while keeping the inertia in proportion to its shapes.
// Shapes of mass 4 and inertia 8 with a wanted mass of 2 give scale 0.5 and inertia 4. Without
// shape mass the inertia is half the mass.
void PhysicsWorld::updateMass(Record& rec) {
    bodyChanged();
    if (!rec.rigidbody || rec.body->GetType() != b2_dynamicBody) return;
    // Starts from the shapes' own mass, not from values set by an earlier call.
    rec.body->ResetMassData();
    b2MassData md;
    rec.body->GetMassData(&md);
    const float m = std::max(1e-4f, rec.rigidbody->mass());
    const float scale = md.mass > 0.0f ? m / md.mass : 1.0f;
    md.I = md.mass > 0.0f ? md.I * scale : 0.5f * m;
    md.mass = m;
    rec.body->SetMassData(&md);
}

void PhysicsWorld::activeChanged(GameObject& object) {
    bodyChanged();
    auto it = records_.find(&object);
    if (it == records_.end()) return;
    it->second.body->SetEnabled(object.activeInHierarchy() && !object.destroyed());
}

void PhysicsWorld::objectDestroyed(GameObject& object) {
    bodyChanged();
    auto it = records_.find(&object);
    if (it == records_.end()) return;
    for (Collider* c : it->second.colliders) c->fixture = nullptr;
    if (Rigidbody* rb = it->second.rigidbody) {
        rb->body = nullptr;
        // pushed_ holds raw pointers, so a waiting entry must go before the next step reads it;
        // the flag saves the search when there is none.
        if (rb->forceQueued_) {
            pushed_.erase(std::remove(pushed_.begin(), pushed_.end(), rb), pushed_.end());
            rb->forceQueued_ = false;
        }
    }
    world_->DestroyBody(it->second.body);
    object.setTransformListener(nullptr);
    // moving_ points at the record, so its entry is removed before the record is erased.
    moving_.erase(
        std::remove_if(moving_.begin(), moving_.end(), [&](const auto& m) { return m.second == &it->second; }),
        moving_.end());
    records_.erase(it);
}

void PhysicsWorld::moved(GameObject& object, Record& rec) {
    if (stepping_) return;
    const glm::vec3 p = object.transform().position();
    const float angle = rec.body->GetAngle();
    // SetTransform to the pose it set last, with no step or other change to the body since, finds
    // every part of Box2D's state as it left it (the pose, the sweep, the proxies' boxes, the
    // new-contacts flag): the ball, held in its plane every frame, is placed once per step.
    const auto x = std::bit_cast<std::uint32_t>(p.x), y = std::bit_cast<std::uint32_t>(p.y),
               a = std::bit_cast<std::uint32_t>(angle);
    // placedAt starts at 0 and the epoch at 1, so the first move always places the body. Comparing
    // bits treats 0.0 and -0.0 as different, which costs only an extra placement.
    if (rec.placedAt != bodyEpoch_ || rec.placedX != x || rec.placedY != y || rec.placedAngle != a) {
        rec.body->SetTransform(b2Vec2(p.x, p.y), angle);
        rec.placedAt = bodyEpoch_;
        rec.placedX = x;
        rec.placedY = y;
        rec.placedAngle = a;
    }
    // Most bodies never turn (frozen rotation): the inverse turn is worked out once per angle.
    if (std::bit_cast<std::uint32_t>(angle) != std::bit_cast<std::uint32_t>(rec.turnAngle)) {
        rec.turnAngle = angle;
        rec.inverseTurn = glm::inverse(zRotation(angle));
    }
    // Takes the body's turn out of the new rotation, so that syncFromBodies() gets the same
    // rotation back. With the body at 90 degrees and the object set to 90 degrees about z, the
    // base becomes the identity.
    rec.baseRotation = rec.inverseTurn * object.transform().rotation();
    // SetTransform does not wake a body, and a sleeping one would be neither simulated nor synced.
    rec.body->SetAwake(true);
}

void PhysicsWorld::forceAdded(Rigidbody& rb) {
    // Does not look for an existing entry, so it must be called only while forceQueued_ is false.
    rb.forceQueued_ = true;
    pushed_.push_back(&rb);
}

void PhysicsWorld::step(float dt) {
    // Returns true when the entry can leave the queue. A disabled body with a nonzero force stays,
    // and its force is applied in the first step after it is enabled.
    auto apply = [](Rigidbody* rb) {
        if (!rb->body) return true;
        if (!rb->body->IsEnabled()) return rb->pendingForce_ == glm::vec3(0.0f);
        if (rb->pendingForce_ != glm::vec3(0.0f)) {
            rb->body->ApplyForceToCenter(b2Vec2(rb->pendingForce_.x, rb->pendingForce_.y), true);
            rb->pendingForce_ = glm::vec3(0.0f);
        }
        return true;
    };
    pushed_.erase(std::remove_if(pushed_.begin(), pushed_.end(),
                                 [&](Rigidbody* rb) {
                                     const bool done = apply(rb);
                                     rb->forceQueued_ = !done;
                                     return done;
                                 }),
                  pushed_.end());
    bodyChanged();
    stepping_ = true;
    world_->Step(dt, velocityIterations, positionIterations);
    stepping_ = false;
    // The step may have moved bodies, so a move back to the last placed pose must not be skipped.
    bodyChanged();
    box2dMs_ += world_->GetProfile().step;
    // Comes before the callbacks, so that they see transforms as the step left them.
    syncFromBodies();

    std::vector<ContactEvent> events;
    // Takes the queue away from the listener, leaving it empty for the next step and the loop's
    // list untouched by callbacks.
    events.swap(listener_->events);
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            GameObject* self = side == 0 ? e.a : e.b;
            GameObject* other = side == 0 ? e.b : e.a;
            // Checked for each side afresh, because an earlier callback may have destroyed or
            // hidden either object.
            if (self->destroyed() || other->destroyed() || !self->activeInHierarchy()) continue;
            // Index loop: a callback may add components.
            for (std::size_t i = 0; i < self->components().size(); ++i) {
                Component& c = *self->components()[i];
                if (e.trigger) {
                    c.onTriggerEnter(*other);
                } else {
                    // Each side gets its own velocity minus the other's: with a at 3 and b at -1
                    // along x, a receives 4 and b receives -4.
                    Collision col{other, e.point, side == 0 ? e.relativeVelocity : -e.relativeVelocity};
                    c.onCollisionEnter(col);
                }
            }
        }
    }
}

// Passes along, for each fixture, the values Filter reads from a collider: centre z, half depth
// and enabled state. A fixture without a collider is passed as disabled, matching Filter's refusal
// to let it collide.
std::unique_ptr<PhysicsCopy> PhysicsWorld::copy() const {
    std::unique_ptr<PhysicsCopy> copy(new PhysicsCopy());
    copy->copyFrom(
        *world_,
        [](const b2Fixture& f) {
            const Collider* c = colliderOf(const_cast<b2Fixture*>(&f));
            if (!c) return PhysicsCopy::FixtureInfo{0.0f, 0.0f, false};
            return PhysicsCopy::FixtureInfo{c->worldCenter().z, c->halfDepth(), c->enabled()};
        },
        [](const b2Body& b) {
            return reinterpret_cast<const GameObject*>(const_cast<b2Body&>(b).GetUserData().pointer);
        });
    return copy;
}

void PhysicsWorld::syncFromBodies() {
    for (auto [obj, rec] : moving_) {
        if (rec->body->GetType() == b2_staticBody || !rec->body->IsAwake()) continue;
        const b2Vec2 p = rec->body->GetPosition();
        // Box2D knows no depth, so the object keeps its own z.
        const float z = obj->transform().position().z;
        obj->transform().setPositionFromBody(glm::vec3(p.x, p.y, z));
        // With rotation frozen, the object's rotation stays as game code set it.
        if (!rec->rigidbody->freezeRotation())
            obj->transform().setRotationFromBody(zRotation(rec->body->GetAngle()) * rec->baseRotation);
    }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance) const {
    // This list must be current before the next one, which is drawn from it. componentsChanged()
    // raises both versions, so a new collider list also renews pickable_. Both caches start at
    // version 0 against 1, so the first call fills them.
    if (collidersAt_ != componentVersion_) {
        colliders_.clear();
        for (const auto& obj : scene_.objects())
            for (const auto& comp : obj->components())
                if (auto* c = dynamic_cast<Collider*>(comp.get())) colliders_.push_back(c);
        collidersAt_ = componentVersion_;
    }
    if (pickableAt_ != pickVersion_) {
        pickable_.clear();
        for (Collider* c : colliders_) {
            const GameObject& obj = c->gameObject();
            if (!obj.destroyed() && obj.activeInHierarchy() && c->enabled()) pickable_.push_back(c);
        }
        pickableAt_ = pickVersion_;
    }
    std::vector<RaycastHit> hits;
    for (Collider* c : pickable_)
        if (auto t = c->intersect(ray); t && *t <= maxDistance)
            hits.push_back({&c->gameObject(), c, ray.origin + ray.direction * *t, *t});
    // Hits at equal distance stay in scene order, which keeps the result repeatable.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace discup
