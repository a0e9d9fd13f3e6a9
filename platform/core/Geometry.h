#pragma once
// Small vector helpers with the game's conventions for degenerate input.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace discup {

// Unsigned angle in degrees between two vectors; 0 when the product of their lengths is below
// 1e-15. The cosine is clamped to [-1, 1].
inline float angleBetween(const glm::vec3& a, const glm::vec3& b) {
    const double lengths = std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
    if (lengths < 1e-15) return 0.0f;
    const double c = std::clamp(static_cast<double>(glm::dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

// The unit vector along v; the zero vector when v is 1e-5 long or shorter.
inline glm::vec3 unitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// The distance from p to the nearest point of the segment a-b (to a when a and b coincide).
inline float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

}  // namespace discup
