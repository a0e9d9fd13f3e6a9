/*
 * Works out each collider's world size from its object's scale and finds where a picking ray first
 * meets the shape in 3D. A collider joins the scene's physics when it wakes and has it refreshed
 * when its enabled state changes; the ray tests need no physics step, since they read the
 * transform afresh on each call. A hit is given as t, so that origin + direction * t is the point.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace discup {
namespace {

// Sizes take the scale without its sign, so a mirrored object (scale -2) is still 2 times as large
// rather than negative.
glm::vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Smallest t >= 0 at which the ray enters [lo, hi] on all three axes.
std::optional<float> slab(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi) {
    // Starting at 0 drops the part behind the origin: an origin inside the box gives 0.
    float tmin = 0.0f, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this axis never crosses its planes, and dividing by d would give
        // infinities or NaN. It misses unless it already runs between them.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box only where the three intervals overlap. With o.x = -5, d.x = 1
        // and the box from -1 to 1, x allows t from 4 to 6; a y interval of 7 to 9 then makes it a
        // miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace

void Collider::awake() { scene().physics().addCollider(*this); }
void Collider::onDestroy() {}
void Collider::enabledChanged() { scene().physics().refreshCollider(*this); }

glm::vec3 Collider::worldCenter() const { return transform().position() + center * transform().lossyScale(); }

float CircleCollider::worldRadius() const {
    const glm::vec3 s = absScale(transform());
    return radius * std::max(s.x, s.y);
}
float CircleCollider::halfDepth() const { return 0.5f * height * absScale(transform()).z; }

std::optional<float> CircleCollider::intersect(const Ray& ray) const {
    const glm::vec3 c = worldCenter();
    const float r = worldRadius();
    const float h = halfDepth();
    std::optional<float> best;
    auto consider = [&](float t) {
        if (t >= 0.0f && (!best || t < *best)) best = t;
    };
    // Side wall.
    const glm::vec2 o(ray.origin.x - c.x, ray.origin.y - c.y);
    const glm::vec2 d(ray.direction.x, ray.direction.y);
    const float a = glm::dot(d, d);
    // A ray along z has no x-y motion and would divide by zero here; the caps alone decide it.
    if (a > 1e-12f) {
        const float b = 2.0f * glm::dot(o, d);
        const float cc = glm::dot(o, o) - r * r;
        const float disc = b * b - 4 * a * cc;
        if (disc >= 0.0f) {
            const float sq = std::sqrt(disc);
            // Both roots are tried, as the nearer may lie beyond the cylinder's ends. For r = 0.5
            // and a ray from x = -2 along +x through the centre, they are 1.5 and 2.5.
            for (float t : {(-b - sq) / (2 * a), (-b + sq) / (2 * a)}) {
                const float z = ray.origin.z + ray.direction.z * t;
                if (std::abs(z - c.z) <= h) consider(t);
            }
        }
    }
    // Caps.
    if (std::abs(ray.direction.z) > 1e-9f) {
        for (float capZ : {c.z - h, c.z + h}) {
            const float t = (capZ - ray.origin.z) / ray.direction.z;
            const glm::vec3 p = ray.origin + ray.direction * t;
            if (glm::dot(glm::vec2(p.x - c.x, p.y - c.y), glm::vec2(p.x - c.x, p.y - c.y)) <= r * r) consider(t);
        }
    }
    return best;
}

float SphereCollider::worldRadius() const {
    const glm::vec3 s = absScale(transform());
    return radius * std::max({s.x, s.y, s.z});
}
float SphereCollider::halfDepth() const { return worldRadius(); }

float roundRadius(const GameObject& object, float fallback) {
    if (auto* c = object.getComponent<CircleCollider>()) return c->worldRadius();
    if (auto* s = object.getComponent<SphereCollider>()) return s->worldRadius();
    return fallback;
}

std::optional<float> SphereCollider::intersect(const Ray& ray) const {
    const glm::vec3 oc = ray.origin - worldCenter();
    const float r = worldRadius();
    // The quadratic is solved without dividing by the direction's squared length, so the direction
    // must be of unit length.
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - r * r;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float sq = std::sqrt(disc);
    float t = -b - sq;
    // A negative near root means the origin is inside or past the sphere. The far root is then the
    // exit point; if that is negative too, the sphere lies behind.
    if (t < 0.0f) t = -b + sq;
    if (t < 0.0f) return std::nullopt;
    return t;
}

glm::vec3 BoxCollider::worldSize() const { return size * absScale(transform()); }
float BoxCollider::worldAngle() const {
    const glm::vec3 r = transform().right();
    // With the right axis pointing along z, nothing is left in the plane to measure an angle from.
    if (std::abs(r.x) < 1e-6f && std::abs(r.y) < 1e-6f) return 0.0f;
    return std::atan2(r.y, r.x);
}
float BoxCollider::halfDepth() const { return 0.5f * worldSize().z; }

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
    const glm::vec3 c = worldCenter();
    // Turning the ray back by the box's angle makes the box axis-aligned for slab(). Rotation
    // keeps lengths, so t holds for the world ray too.
    const float a = -worldAngle();
    const float ca = std::cos(a), sa = std::sin(a);
    auto rot = [&](const glm::vec3& v) { return glm::vec3(ca * v.x - sa * v.y, sa * v.x + ca * v.y, v.z); };
    const glm::vec3 o = rot(ray.origin - c);
    const glm::vec3 d = rot(ray.direction);
    const glm::vec3 half = worldSize() * 0.5f;
    return slab(o, d, -half, half);
}

}  // namespace discup
