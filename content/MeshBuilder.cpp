/*
 * Collects vertices and index triples in one mesh. Vertices come first, because triangles refer to
 * them by the returned index and read their positions to settle the winding; quads and boxes are
 * built from these two steps, and take() moves the result out.
 */
#include "content/MeshBuilder.h"

#include <utility>

namespace discup::content {

std::uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    // The normal must not have zero length, which cannot be normalized.
    mesh_.vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position, pc = mesh_.vertices[c].position;
    const glm::vec3 n = glm::cross(pc - pa, pb - pa);
    // The squared length is four times the squared area, so slivers and collinear corners are
    // dropped too.
    if (glm::dot(n, n) < 1e-14f) return;
    // Swapping two corners reverses the winding.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 halfSize) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // Two in-face directions; u along the first, v along the second.
            glm::vec3 du(0.0f), dv(0.0f);
            // For axis 1 (y), u runs along z and v along x.
            du[(axis + 1) % 3] = 1.0f;
            dv[(axis + 2) % 3] = 1.0f;
            const glm::vec3 c = centre + n * halfSize;
            const glm::vec3 eu = du * halfSize, ev = dv * halfSize;
            // Faces share no vertices, which keeps their normals flat: 24 per box.
            const std::uint32_t i0 = vertex(c - eu - ev, n, {0, 0});
            const std::uint32_t i1 = vertex(c + eu - ev, n, {1, 0});
            const std::uint32_t i2 = vertex(c + eu + ev, n, {1, 1});
            const std::uint32_t i3 = vertex(c - eu + ev, n, {0, 1});
            quad(i0, i1, i2, i3, n);
        }
    }
}

}  // namespace discup::content
