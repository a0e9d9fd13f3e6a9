#pragma once
// Accumulates vertices and triangles into a MeshData, keeping the winding convention.
#include <cstdint>

#include "content/MeshData.h"

namespace discup::content {

class MeshBuilder {
public:
    // Adds a vertex (its normal is normalized) and returns its index.
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    // Adds triangle a, b, c ordered so that it faces along `outward`; degenerate triangles
    // (two corners at the same place) are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);
    // Adds the quad a, b, c, d (corners in order around it) as two triangles facing `outward`.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward);
    // Adds an axis-aligned box with flat faces and 0..1 uvs on each face.
    void box(glm::vec3 centre, glm::vec3 halfSize);

    std::size_t indexCount() const { return mesh_.indices.size(); }
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

}  // namespace discup::content
