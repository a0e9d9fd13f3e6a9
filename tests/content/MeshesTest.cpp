/*
 * Checks the generated meshes by their geometry: indices in range, unit normals, consistent
 * winding, closed surfaces, volumes and extents. Small helpers measure a mesh by walking its index
 * list three at a time, one triangle per step. The first test covers every name in meshNames(),
 * while the later ones hold single shapes to the layout they promise, such as the direction they
 * face or how texture coordinates follow position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "content/Meshes.h"

namespace discup::content {
namespace {

constexpr float pi = 3.14159265f;

// Volume enclosed by a closed mesh, positive when every triangle faces outward.
float enclosedVolume(const MeshData& m) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle; parts
    // outside the mesh cancel out. The order a, c, b decides which winding counts as outward:
    // swapping b and c would turn the sign.
    float v = 0.0f;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(c, b)) / 6.0f;
    }
    return v;
}

// Every directed edge, with corners welded by position, must be matched by exactly one edge
// running the other way: the surface is closed and consistently wound.
void expectWatertight(const MeshData& m) {
    // Rounds positions to steps of 0.0001, so corners stored more than once, with different
    // normals or texture coordinates, count as one point. For example 0.50001 and 0.49999 both
    // become 5000.
    auto key = [](glm::vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(glm::vec3()));
    std::map<std::pair<Key, Key>, int> edges;
    // (k + 1) % 3 closes the triangle: for k = 2 the edge runs from the third corner back to the
    // first.
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{key(m.vertices[m.indices[i + k]].position), key(m.vertices[m.indices[i + (k + 1) % 3]].position)}];
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "edge used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << "open edge";
        ASSERT_EQ(reverse->second, 1);
    }
}

struct Bounds {
    // Starts inside out, so the first vertex sets both corners. A mesh without vertices keeps lo
    // above hi.
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

Bounds bounds(const MeshData& m) {
    Bounds b;
    for (const Vertex& v : m.vertices) b.lo = glm::min(b.lo, v.position), b.hi = glm::max(b.hi, v.position);
    return b;
}

TEST(Meshes, EveryMeshIsWellFormed) {
    for (const std::string& name : meshNames()) {
        SCOPED_TRACE(name);
        const MeshData m = makeMesh(name);
        ASSERT_FALSE(m.indices.empty());
        // This and the range check below come first because the triangle loop reads indices i + 1
        // and i + 2 and uses them on the vertices unchecked.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const Vertex& v : m.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            ASSERT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
        }
        // Each triangle's winding agrees with the normals of its corners.
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
            const glm::vec3 n = faceNormal(a.position, b.position, c.position);
            // A length that is not a number fails this comparison too.
            ASSERT_GT(glm::length(n), 0.5f) << "degenerate triangle " << i / 3;
            // Only the sign matters, so the three normals are added without averaging. On a curved
            // surface each may lean away from the face, but their sum must still point to the same
            // side.
            ASSERT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " wound inward";
        }
    }
}

TEST(Meshes, ClosedMeshesAreWatertightWithTheExpectedVolume) {
    struct Case {
        const char* name;
        float volume;
    };
    // The cylinder has radius 1 and height 1, hence pi; the disc is expected to enclose 2% less.
    // The 3% tolerance below allows for flat facets standing in for round surfaces, so the ball
    // may be about 0.13 off its 4.19.
    const Case cases[] = {{"box", 1.0f}, {"ball", 4.0f / 3.0f * pi}, {"cylinder", pi}, {"disc", pi * 0.98f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData m = makeMesh(c.name);
        // A failed ASSERT in the helper leaves only the helper, so the volume is still checked
        // afterwards.
        expectWatertight(m);
        EXPECT_NEAR(enclosedVolume(m), c.volume, c.volume * 0.03f);
    }
}

TEST(Meshes, CameraFacingShapesFaceMinusZ) {
    for (const char* name : {"quad", "ring", "arrow"}) {
        SCOPED_TRACE(name);
        const MeshData m = makeMesh(name);
        for (const Vertex& v : m.vertices) {
            // Compared exactly, without tolerance: even a slight tilt or offset in depth fails.
            EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
            EXPECT_EQ(v.position.z, 0.0f);
        }
    }
}

TEST(Meshes, DiscTopIsAFlatCircleCarryingTheWholeTextureCircle) {
    const MeshData m = makeMesh("disc");
    // The top's triangles must come first in the index list, as the loop takes the first
    // discTopIndexCount() indices for them. The count must stay below the total, the rest being
    // the other faces.
    ASSERT_GT(discTopIndexCount(), 0u);
    ASSERT_LT(discTopIndexCount(), m.indices.size());
    float widestUv = 0.0f;
    for (std::size_t i = 0; i < discTopIndexCount(); ++i) {
        const Vertex& v = m.vertices[m.indices[i]];
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
        EXPECT_FLOAT_EQ(v.position.z, -0.5f);
        // Texture x and y follow world x and y, so the flag is upright and not mirrored.
        const glm::vec2 fromCentre = v.uv - glm::vec2(0.5f);
        // The centre vertex has no direction, and normalising a zero vector would give no usable
        // number.
        if (glm::length(glm::vec2(v.position)) > 1e-4f) {
            // A cosine above 0.999 allows about 2.6 degrees between the two directions.
            EXPECT_GT(glm::dot(glm::normalize(fromCentre), glm::normalize(glm::vec2(v.position))), 0.999f);
        }
        widestUv = std::max(widestUv, glm::length(fromCentre));
    }
    // A radius of 0.5 around the texture's centre just touches its borders at 0 and 1.
    EXPECT_NEAR(widestUv, 0.5f, 1e-4f);
    const Bounds b = bounds(m);
    EXPECT_NEAR(b.lo.z, -0.5f, 1e-5f);
    EXPECT_NEAR(b.hi.z, 0.5f, 1e-5f);
    EXPECT_NEAR(b.hi.x, 1.0f, 1e-5f);
}

TEST(Meshes, QuadUvHasVZeroAtTheBottom) {
    for (const Vertex& v : makeMesh("quad").vertices) {
        // The left edge at x = -0.5 gets u = 0, and the top edge at y = 0.5 gets v = 1.
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
}

TEST(Meshes, DocumentedExtents) {
    struct Case {
        const char* name;
        glm::vec3 lo, hi;
    };
    // The goal reaches 0.03 beyond the box from x = 0 to 1 and -0.5 to 0.5 in y and z, on each
    // side.
    const Case cases[] = {
        {"box", glm::vec3(-0.5f), glm::vec3(0.5f)},           {"ball", glm::vec3(-1.0f), glm::vec3(1.0f)},
        {"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},   {"ring", {-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}},
        {"arrow", {0.0f, -0.25f, 0.0f}, {1.0f, 0.25f, 0.0f}}, {"goal", {-0.03f, -0.53f, -0.53f}, {1.03f, 0.53f, 0.53f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = bounds(makeMesh(c.name));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.lo[k], c.lo[k], 1e-4f);
            EXPECT_NEAR(b.hi[k], c.hi[k], 1e-4f);
        }
    }
    // The arrow's tip is the only point at x = 1, on the axis.
    for (const Vertex& v : makeMesh("arrow").vertices)
        if (v.position.x == 1.0f) {
            EXPECT_EQ(v.position.y, 0.0f);
        }
    // The ring's hole spans radius 0.8.
    for (const Vertex& v : makeMesh("ring").vertices) {
        const float r = glm::length(glm::vec2(v.position));
        // Vertices may lie on the inner or the outer circle only, with none between them.
        EXPECT_TRUE(std::abs(r - 0.8f) < 1e-4f || std::abs(r - 1.0f) < 1e-4f);
    }
}

TEST(Meshes, UnknownNameGivesTheUnitCube) {
    // hasMesh tells a real name from a fallback, which makeMesh itself does not report.
    EXPECT_FALSE(hasMesh("teapot"));
    EXPECT_TRUE(hasMesh("disc"));
    const MeshData m = makeMesh("teapot"), cube = makeMesh("box");
    ASSERT_EQ(m.vertices.size(), cube.vertices.size());
    EXPECT_EQ(m.indices, cube.indices);
    EXPECT_NEAR(enclosedVolume(m), 1.0f, 1e-4f);
}

TEST(Meshes, NamesListTheMeshesTheScenesUse) {
    for (const char* name : {"disc", "ball", "quad", "box", "cylinder", "ring", "goal", "arrow"})
        EXPECT_TRUE(hasMesh(name)) << name;
    // Together with the eight names above this pins the list, so adding a mesh means updating
    // both.
    EXPECT_EQ(meshNames().size(), 8u);
}

}  // namespace
}  // namespace discup::content
