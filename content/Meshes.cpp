/*
 * Builds meshes in code and hands them out by name through one table that pairs each name with a
 * builder function and a closed flag. makeMesh runs the builder on each call and then sets the
 * flag, which the builders leave alone. Disc and cylinder are profiles turned by lathe, which
 * passes flat caps on to cap, while the other shapes feed a MeshBuilder directly.
 * discTopIndexCount depends on how many triangles cap makes and on disc adding its top first.
 */
#include "content/Meshes.h"

#include <cmath>
#include <span>

#include "content/MeshBuilder.h"
#include "content/SphereMapping.h"

namespace discup::content {
namespace {

constexpr float twoPi = 6.28318530718f;
// Must stay a multiple of 8 for cap. discTopIndexCount follows it, so a change also moves the end
// of the disc's top in the index list.
constexpr int roundSegments = 48;
constexpr float discTopRadius = 0.9f;

// One straight piece of a profile turned around the z axis: (radius, z) endpoints. Planar
// pieces (flat caps) take uv from x, y scaled by planarRadius; the others take a band uv with
// v going from vFrom to vTo along the piece.
struct ProfilePiece {
    // Direction matters: lathe takes (dz, -dr) as outward, so a profile starts on the axis at the
    // -z end, runs out, along the side toward +z and back in. A reversed piece would face inward.
    glm::vec2 from, to;
    bool planar;
    float vFrom, vTo;
};

// A flat cap (a planar piece from or to the axis) as the polygon of its rim's vertices: an octagon
// on every sixth one and the short slivers between its corners, instead of a fan of spokes from
// the centre. Software rasterisers shade whole blocks of pixels along every edge, and the fan's
// long spokes made about three times the cap's own pixels; the covered pixels are the same.
void cap(MeshBuilder& mb, const ProfilePiece& piece, float planarRadius) {
    constexpr int corners = 8, step = roundSegments / corners;
    static_assert(roundSegments % corners == 0);
    const glm::vec2 rim = piece.from.x > 0.0f ? piece.from : piece.to;
    // Running out from the axis means the -z cap, running in the +z cap, in agreement with lathe's
    // normals. Both caps pass their triangles in the same vertex order, so facing is told by this
    // normal alone.
    const glm::vec3 normal(0.0f, 0.0f, piece.to.x > piece.from.x ? -1.0f : 1.0f);
    std::uint32_t v[roundSegments];
    for (int s = 0; s < roundSegments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(roundSegments) * twoPi;
        const glm::vec3 p(std::cos(a) * rim.x, std::sin(a) * rim.x, rim.y);
        v[s] = mb.vertex(p, normal, glm::vec2(0.5f) + 0.5f * glm::vec2(p) / planarRadius);
    }
    for (int k = 1; k + 1 < corners; ++k) mb.triangle(v[0], v[k * step], v[(k + 1) * step], normal);
    // Five slivers fan out from each corner; the last, k = 7 and j = 5, is v[42], v[47] and v[48 %
    // 48] = v[0]. With the octagon's 6 triangles that makes 46, or roundSegments - 2.
    for (int k = 0; k < corners; ++k)
        for (int j = 1; j < step; ++j)
            mb.triangle(v[k * step], v[k * step + j], v[(k * step + j + 1) % roundSegments], normal);
}

void lathe(MeshBuilder& mb, std::span<const ProfilePiece> pieces, float planarRadius) {
    for (const ProfilePiece& piece : pieces) {
        if (piece.planar && piece.from.y == piece.to.y && (piece.from.x == 0.0f || piece.to.x == 0.0f)) {
            cap(mb, piece, planarRadius);
            continue;
        }
        const glm::vec2 t = piece.to - piece.from;
        // The endpoints must differ, since a zero-length piece has no direction to normalize.
        // Pieces share no vertices, so each keeps its own normal and the joints shade as hard
        // edges.
        const glm::vec2 n2 = glm::normalize(glm::vec2(t.y, -t.x));  // outward in (radius, z)
        std::uint32_t prevA = 0, prevB = 0;
        // Runs to roundSegments inclusive: the last column repeats the first one's position but
        // needs u = 1, or the band would run backwards across the final quad.
        for (int s = 0; s <= roundSegments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(roundSegments);
            const float a = u * twoPi;
            const glm::vec3 dir(std::cos(a), std::sin(a), 0.0f);
            const glm::vec3 normal = dir * n2.x + glm::vec3(0, 0, n2.y);
            auto at = [&](glm::vec2 rz, float v) {
                const glm::vec3 p = dir * rz.x + glm::vec3(0, 0, rz.y);
                const glm::vec2 uv =
                    piece.planar ? glm::vec2(0.5f) + 0.5f * glm::vec2(p) / planarRadius : glm::vec2(u, v);
                return mb.vertex(p, normal, uv);
            };
            const std::uint32_t ia = at(piece.from, piece.vFrom), ib = at(piece.to, piece.vTo);
            if (s > 0) {
                // Facing is taken halfway across the facet, at 3.75 degrees for s = 1, because
                // each column's own normal leans to one side.
                const float mid = (static_cast<float>(s) - 0.5f) / static_cast<float>(roundSegments) * twoPi;
                const glm::vec3 out = glm::vec3(std::cos(mid), std::sin(mid), 0.0f) * n2.x + glm::vec3(0, 0, n2.y);
                mb.quad(prevA, ia, ib, prevB, out);
            }
            prevA = ia, prevB = ib;
        }
    }
}

MeshData disc() {
    constexpr float r = discTopRadius, z = 0.5f, b = 0.1f;
    const ProfilePiece top[] = {{{0.0f, -z}, {r, -z}, true, 0, 0}};
    // Along the rim v equals 0.5 - z, so z = -0.4 gives 0.9 and z = 0.4 gives 0.1, and the band
    // crosses bevels and side without a jump.
    const ProfilePiece rest[] = {
        {{r, -z}, {1.0f, -z + b}, false, 1.0f, 0.9f},
        {{1.0f, -z + b}, {1.0f, z - b}, false, 0.9f, 0.1f},
        {{1.0f, z - b}, {r, z}, false, 0.1f, 0.0f},
        {{r, z}, {0.0f, z}, true, 0, 0},
    };
    MeshBuilder mb;
    lathe(mb, top, r);
    lathe(mb, rest, r);
    return mb.take();
}

MeshData cylinder() {
    const ProfilePiece pieces[] = {
        {{0.0f, -0.5f}, {1.0f, -0.5f}, true, 0, 0},
        {{1.0f, -0.5f}, {1.0f, 0.5f}, false, 1.0f, 0.0f},
        {{1.0f, 0.5f}, {0.0f, 0.5f}, true, 0, 0},
    };
    MeshBuilder mb;
    lathe(mb, pieces, 1.0f);
    return mb.take();
}

MeshData ball() {
    constexpr int rings = 24, segments = 48;
    MeshBuilder mb;
    for (int j = 0; j <= rings; ++j) {
        for (int i = 0; i <= segments; ++i) {
            const glm::vec2 uv(static_cast<float>(i) / segments, static_cast<float>(j) / rings);
            glm::vec3 d = sphereDirection(uv.x, uv.y);
            // Pins the 49 vertices of a pole row to one exact point, so rounding cannot leave them
            // slightly apart; they still differ in u.
            if (j == 0 || j == rings) d = glm::vec3(0.0f, j == 0 ? -1.0f : 1.0f, 0.0f);
            mb.vertex(d, d, uv);
        }
    }
    // Holds only while the builder starts empty and the loops above add vertices row by row,
    // segments + 1 to a row: index(0, 1) is 49.
    auto index = [](int i, int j) { return static_cast<std::uint32_t>(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 out =
                sphereDirection((static_cast<float>(i) + 0.5f) / segments, (static_cast<float>(j) + 0.5f) / rings);
            mb.quad(index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1), out);
        }
    }
    return mb.take();
}

MeshData quad() {
    MeshBuilder mb;
    const glm::vec3 n(0, 0, -1);
    const auto a = mb.vertex({-0.5f, -0.5f, 0}, n, {0, 0}), b = mb.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const auto c = mb.vertex({0.5f, 0.5f, 0}, n, {1, 1}), d = mb.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    mb.quad(a, b, c, d, n);
    return mb.take();
}

MeshData box() {
    MeshBuilder mb;
    mb.box(glm::vec3(0.0f), glm::vec3(0.5f));
    return mb.take();
}

MeshData ring() {
    MeshBuilder mb;
    const glm::vec3 n(0, 0, -1);
    std::uint32_t prevIn = 0, prevOut = 0;
    for (int s = 0; s <= roundSegments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(roundSegments) * twoPi;
        const glm::vec2 dir(std::cos(a), std::sin(a));
        const glm::vec2 pi = dir * 0.8f, po = dir;
        const auto in = mb.vertex({pi, 0.0f}, n, glm::vec2(0.5f) + 0.5f * pi);
        const auto out = mb.vertex({po, 0.0f}, n, glm::vec2(0.5f) + 0.5f * po);
        if (s > 0) mb.quad(prevIn, in, out, prevOut, n);
        prevIn = in, prevOut = out;
    }
    return mb.take();
}

MeshData goal() {
    constexpr float t = 0.03f, h = 0.5f;
    MeshBuilder mb;
    // The extra t in the half extents carries posts and bars past the corner lines (posts span z
    // from -0.53 to 0.53), which fills the corners. x = 1 gives the back uprights.
    for (float x : {0.0f, 1.0f})
        for (float y : {-h, h}) mb.box({x, y, 0.0f}, {t, t, h + t});  // posts
    mb.box({0.0f, 0.0f, -h}, {t, h + t, t});                          // crossbar
    mb.box({1.0f, 0.0f, -h}, {t, h + t, t});                          // back top bar
    mb.box({1.0f, 0.0f, h}, {t, h + t, t});                           // back ground bar
    for (float y : {-h, h}) {
        mb.box({0.5f, y, -h}, {0.5f + t, t, t});  // side top bars
        mb.box({0.5f, y, h}, {0.5f + t, t, t});   // side ground bars
    }
    return mb.take();
}

MeshData arrow() {
    MeshBuilder mb;
    const glm::vec3 n(0, 0, -1);
    auto v = [&](float x, float y) { return mb.vertex({x, y, 0.0f}, n, {x, y + 0.5f}); };
    // C++ leaves the order of these v calls open, so vertex numbering can vary between compilers,
    // yet each index still reaches its own corner.
    mb.quad(v(0.0f, -0.1f), v(0.7f, -0.1f), v(0.7f, 0.1f), v(0.0f, 0.1f), n);
    mb.triangle(v(0.7f, -0.25f), v(1.0f, 0.0f), v(0.7f, 0.25f), n);
    return mb.take();
}

struct NamedMesh {
    const char* name;
    MeshData (*make)();
    bool closed;  // a solid, or solids, with every face looking out
};

constexpr NamedMesh meshes[] = {
    {"disc", disc, true},         {"ball", ball, true},  {"quad", quad, false}, {"box", box, true},
    {"cylinder", cylinder, true}, {"ring", ring, false}, {"goal", goal, true},  {"arrow", arrow, false},
};

}  // namespace

MeshData makeMesh(std::string_view name) {
    for (const NamedMesh& m : meshes)
        if (name == m.name) {
            MeshData data = m.make();
            data.closed = m.closed;
            return data;
        }
    // Calling box() directly bypasses the table, so the flag has to be set here as well.
    MeshData data = box();
    data.closed = true;
    return data;
}

std::size_t discTopIndexCount() { return static_cast<std::size_t>(roundSegments - 2) * 3; }

const std::vector<std::string>& meshNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const NamedMesh& m : meshes) out.emplace_back(m.name);
        return out;
    }();
    return names;
}

bool hasMesh(std::string_view name) {
    for (const NamedMesh& m : meshes)
        if (name == m.name) return true;
    return false;
}

}  // namespace discup::content
