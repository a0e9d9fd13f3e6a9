/*
 * Moves meshes and textures from CPU memory into GL objects and hands out references to the stored
 * results. A lookup that misses loads, uploads and records the asset within the same call, so
 * first use can stall a frame while later uses cost one map search. Sizes are reported to
 * MemoryCount as storage is filled. Everything here, the destructor included, issues GL calls and
 * needs the context current.
 */
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/common.hpp>

#include "platform/core/MemoryCount.h"

namespace discup {

GpuMesh uploadMesh(const MeshData& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    // The vertex array must be bound before the element buffer and the attribute pointers, because
    // it records both.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Buffer, m.vbo, g.vertices.size() * sizeof(Vertex));
    MemoryCount::gpuStorage(MemoryCount::Gpu::Buffer, m.ebo, g.indices.size() * sizeof(std::uint32_t));
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbinding keeps a later element buffer bind from replacing the one recorded in this mesh.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(g.indices.size());
    m.closed = g.closed;
    // The box grows from the first vertex rather than from zero: positions with x of 2 and 5 give
    // 2..5, not 0..5. A mesh without vertices keeps the zero box.
    if (!g.vertices.empty()) {
        m.boundsMin = m.boundsMax = g.vertices.front().position;
        for (const auto& v : g.vertices) {
            m.boundsMin = glm::min(m.boundsMin, v.position);
            m.boundsMax = glm::max(m.boundsMax, v.position);
        }
    }
    return m;
}

void releaseMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    gl::deleteBuffer(m.vbo);
    gl::deleteBuffer(m.ebo);
    // Clears the handles, so a second call skips the vertex array delete.
    m = GpuMesh{};
}

GpuCache::~GpuCache() {
    for (auto& [name, m] : meshes_) releaseMesh(m);
    for (auto& [name, t] : textures_) gl::deleteTexture(t.id);
}

// The reference stays good for the life of the cache: nothing erases entries, and an unordered_map
// doesn't move its elements when it grows.
const GpuMesh& GpuCache::mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(name, uploadMesh(loadMesh(name))).first;
    return it->second;
}

// On a miss the new texture is left bound to GL_TEXTURE_2D on the active unit; a hit leaves the
// bindings alone.
const GpuTexture& GpuCache::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    std::optional<TextureLevels> made;
    if (!name.empty()) made = levelsMadeAhead(name);
    // Levels are built here only when none were made ahead. The empty name becomes a single opaque
    // white texel, so multiplying by it leaves a material's colour unchanged.
    if (!made) made = textureLevels(name.empty() ? Image{1, 1, {255, 255, 255, 255}} : loadTexture(name));
    GpuTexture t;
    t.width = made->levels.front().width;
    t.height = made->levels.front().height;
    t.hasAlpha = made->hasAlpha;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are read without padding. This is context state and isn't restored here.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto levels = static_cast<GLsizei>(made->levels.size());
    // Storage for every level at once: level by level, the driver may guess the chain wrong and
    // move the texture when it is first drawn.
    if (fixedStorage_) glTexStorage2D(GL_TEXTURE_2D, levels, GL_SRGB8_ALPHA8, t.width, t.height);
    for (GLsizei level = 0; level < levels; ++level) {
        const Image& img = made->levels[static_cast<std::size_t>(level)];
        if (fixedStorage_)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            img.rgba.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, GL_SRGB8_ALPHA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.rgba.data());
    }
    // Counts the bytes of all levels: RGBA images of 4x4, 2x2 and 1x1 would add up to 64 + 16 + 4
    // = 84.
    std::size_t stored = 0;
    for (const Image& img : made->levels) stored += img.rgba.size();
    MemoryCount::gpuStorage(MemoryCount::Gpu::Texture, t.id, stored);
    // This filter blends between mip levels. No maximum level is set, so on the glTexImage2D path
    // the chain must reach 1x1 for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (anisotropic_ && gl::hasExtension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        // The driver's limit is capped at 8: a limit of 16 gives 8, a limit of 4 stays 4.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
    return textures_.emplace(name, t).first->second;
}

}  // namespace discup
