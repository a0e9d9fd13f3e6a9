#pragma once
// The one place where the window backend asks the content library for art and sound by name.
// Everything here runs on the main thread; results are cached by the callers.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/Image.h"

namespace discup::bridge {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
};

// Triangles; indices into vertices.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// RGBA8, row 0 = top. A 1x1 white picture when the name is unknown or empty.
content::Image texture(std::string_view name);
// A unit quad (facing -z) when the name is unknown.
MeshGeometry mesh(std::string_view name);
// 44.1 kHz mono samples in -1..1; empty when the name is unknown.
std::vector<float> sound(std::string_view name);

}  // namespace discup::bridge
