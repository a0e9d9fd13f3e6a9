#pragma once
// How the ball's texture wraps its sphere: u is longitude, v latitude from the south pole (y = -1,
// v = 0) to the north pole (y = +1, v = 1); u = 0 lies on +x and grows toward +z.
#include <cmath>
#include <glm/glm.hpp>

namespace discup::content {

// Unit direction for a texture coordinate on the ball.
inline glm::vec3 sphereDirection(float u, float v) {
    const float lon = u * 6.28318530718f, lat = (v - 0.5f) * 3.14159265359f;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

}  // namespace discup::content
