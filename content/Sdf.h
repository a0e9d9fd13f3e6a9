#pragma once
// Signed distances to 2D shapes: negative inside, positive outside, in the units of the point.
// Shapes combine with std::min (union), std::max (intersection) and std::max(a, -b) (cut).
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <span>

namespace discup::content::sdf {

inline constexpr float pi = 3.14159265358979f;

inline float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Band of the given half width around a circle of the given radius.
inline float ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

inline float box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize) {
    const glm::vec2 d = glm::abs(p - centre) - halfSize;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Box whose corners are rounded with the given radius (radius <= the smaller half size).
inline float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    return box(p, centre, halfSize - glm::vec2(radius)) - radius;
}

// Capsule: the segment a-b thickened by halfWidth, with round ends.
inline float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

// The side of the line through point that the normal points away from is inside.
inline float halfPlane(glm::vec2 p, glm::vec2 point, glm::vec2 normal) {
    return glm::dot(p - point, glm::normalize(normal));
}

// Any simple polygon, vertices in either order.
inline float polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Polygon through `count` points alternating between outer and inner radius; the first
// outer point lies at angle `rotation` (radians, measured from +x toward +y).
inline float star(glm::vec2 p, glm::vec2 centre, float outer, float inner, int points, float rotation) {
    glm::vec2 v[32];
    const int n = std::min(points, 16) * 2;
    for (int i = 0; i < n; ++i) {
        const float a = rotation + pi * static_cast<float>(i) / static_cast<float>(n / 2);
        const float r = (i % 2 == 0) ? outer : inner;
        v[i] = centre + r * glm::vec2(std::cos(a), std::sin(a));
    }
    return polygon(p, std::span<const glm::vec2>(v, static_cast<std::size_t>(n)));
}

// Regular polygon with `sides` corners on the circle of the given radius.
inline float regularPolygon(glm::vec2 p, glm::vec2 centre, float radius, int sides, float rotation) {
    glm::vec2 v[32];
    const int n = std::clamp(sides, 3, 32);
    for (int i = 0; i < n; ++i) {
        const float a = rotation + 2.0f * pi * static_cast<float>(i) / static_cast<float>(n);
        v[i] = centre + radius * glm::vec2(std::cos(a), std::sin(a));
    }
    return polygon(p, std::span<const glm::vec2>(v, static_cast<std::size_t>(n)));
}

inline float triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 v[3] = {a, b, c};
    return polygon(p, v);
}

}  // namespace discup::content::sdf
