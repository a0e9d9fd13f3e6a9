// Interim: plain shapes stand in for the content library's meshes until it lands; this file then
// forwards to it.
#include "platform/render/ContentBridge.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace discup::bridge {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds the parallelogram with corner o and edges du and dv as two triangles. The winding follows
// du and dv and is not checked against n: cross(du, dv) must point against n, as (1,0,0) and
// (0,1,0) do for n = (0,0,-1), or the renderer culls the face.
void addQuad(MeshGeometry& g, glm::vec3 o, glm::vec3 du, glm::vec3 dv, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({o, n, {0, 0}});
    g.vertices.push_back({o + du, n, {1, 0}});
    g.vertices.push_back({o + du + dv, n, {1, 1}});
    g.vertices.push_back({o + dv, n, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

MeshGeometry quad() {
    MeshGeometry g;
    addQuad(g, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return g;
}

// Five faces, each with the full 0..1 texture square: front, top, bottom, left and right. There is
// none at z = 0.5, the side turned away from a camera looking along +z.
MeshGeometry box() {
    MeshGeometry g;
    addQuad(g, {-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    addQuad(g, {-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    addQuad(g, {-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    addQuad(g, {-0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    addQuad(g, {0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    return g;
}

// Unit-diameter sphere.
MeshGeometry sphere() {
    MeshGeometry g;
    const int rings = 16, segments = 24;
    // Both loops include their end: the column at u = 1 repeats the positions of u = 0 so that the
    // texture closes, giving 17 * 25 = 425 vertices.
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings, phi = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments, th = u * 2.0f * kPi;
            const glm::vec3 n(std::sin(phi) * std::cos(th), std::sin(phi) * std::sin(th), std::cos(phi));
            g.vertices.push_back({n * 0.5f, n, {u, 1.0f - v}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A ring holds segments + 1 = 25 vertices, so b is the vertex below a in the next
            // ring: r = 1, s = 2 gives a = 27 and b = 52.
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) g.indices.push_back(i);
        }
    return g;
}

// Disc of diameter 1 and height 0.5 along z, top face at z = -0.25 with a rounded rim.
MeshGeometry disc() {
    MeshGeometry g;
    const int segments = 48;
    const float r = 0.5f, h = 0.25f, bevel = 0.08f;
    const auto centre = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({{0, 0, -h}, {0, 0, -1}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float th = 2.0f * kPi * s / segments;
        const glm::vec2 d(std::cos(th), std::sin(th));
        const float ri = r - bevel;
        // The uv spans the full diameter, not the flat part: with ri = 0.42 the face's edge lies
        // at 0.08 and 0.92.
        g.vertices.push_back({{d * ri, -h}, {0, 0, -1}, glm::vec2(0.5f) + d * (ri / (2 * r))});
    }
    for (int s = 0; s < segments; ++s)
        for (std::uint32_t i : {0u, static_cast<std::uint32_t>(s + 1), static_cast<std::uint32_t>(s + 2)})
            g.indices.push_back(centre + i);
    // Bevel: a quarter circle from the top face to the side wall, then the wall.
    const int steps = 4;
    const auto ring0 = static_cast<std::uint32_t>(g.vertices.size());
    // Rings k = 0 to 4 run from radius 0.42 at z = -0.25 to radius 0.5 at z = -0.17. Ring 5 is the
    // far end of the wall at z = 0.25 and keeps the sideways normal of ring 4.
    for (int k = 0; k <= steps + 1; ++k) {
        const float a = k <= steps ? 0.5f * kPi * k / steps : 0.5f * kPi;
        const float rad = k <= steps ? r - bevel + bevel * std::sin(a) : r;
        const float z = k <= steps ? -h + bevel - bevel * std::cos(a) : h;
        for (int s = 0; s <= segments; ++s) {
            const float th = 2.0f * kPi * s / segments;
            const glm::vec2 d(std::cos(th), std::sin(th));
            const glm::vec3 n = glm::normalize(glm::vec3(d * std::sin(a), -std::cos(a)));
            g.vertices.push_back({{d * rad, z}, n, {static_cast<float>(s) / segments, 0.0f}});
        }
    }
    for (int k = 0; k <= steps; ++k)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = ring0 + static_cast<std::uint32_t>(k * (segments + 1) + s), b = a + segments + 1;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) g.indices.push_back(i);
        }
    return g;
}

}  // namespace

content::Image texture(std::string_view) {
    return content::Image{1, 1, {255, 255, 255, 255}};
}

// Names match exactly, case included; any other name, the empty one too, gives the quad.
MeshGeometry mesh(std::string_view name) {
    if (name == "box" || name == "cube") return box();
    if (name == "ball" || name == "sphere") return sphere();
    if (name == "disc" || name == "cylinder") return disc();
    return quad();
}

std::vector<float> sound(std::string_view) { return {}; }

}  // namespace discup::bridge
