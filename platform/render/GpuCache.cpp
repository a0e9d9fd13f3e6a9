#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>

namespace discup {
namespace {

struct SrgbTables {
    float toLinear[256];
    SrgbTables() {
        for (int i = 0; i < 256; ++i) toLinear[i] = std::pow(static_cast<float>(i) / 255.0f, 2.2f);
    }
};
const SrgbTables& srgb() {
    static const SrgbTables t;
    return t;
}

std::uint8_t encode(float linear) {
    return static_cast<std::uint8_t>(std::lround(std::pow(std::clamp(linear, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f));
}

}  // namespace

Image halveImage(const Image& in) {
    Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const auto& lin = srgb().toLinear;
    auto at = [&](int x, int y, int c) {
        x = std::min(x, in.width - 1), y = std::min(y, in.height - 1);
        return in
            .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(in.width) + static_cast<std::size_t>(x)) * 4 +
                  static_cast<std::size_t>(c)];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                                          static_cast<std::size_t>(x)) *
                                         4];
            float alpha = 0.0f, colour[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int sx = 2 * x + (k & 1), sy = 2 * y + (k >> 1);
                const float a = static_cast<float>(at(sx, sy, 3)) / 255.0f;
                alpha += a;
                // Weighted by alpha, so transparent texels do not darken the edges.
                for (int c = 0; c < 3; ++c) colour[c] += lin[at(sx, sy, c)] * (a + 1e-4f);
            }
            const float weight = alpha + 4e-4f;
            for (int c = 0; c < 3; ++c) px[c] = encode(colour[c] / weight);
            px[3] = static_cast<std::uint8_t>(std::lround(alpha / 4.0f * 255.0f));
        }
    return out;
}

GpuMesh uploadMesh(const MeshData& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(g.indices.size());
    m.closed = g.closed;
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
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = GpuMesh{};
}

GpuCache::~GpuCache() {
    for (auto& [name, m] : meshes_) releaseMesh(m);
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
}

const GpuMesh& GpuCache::mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(name, uploadMesh(loadMesh(name))).first;
    return it->second;
}

const GpuTexture& GpuCache::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Image image = name.empty() ? Image{1, 1, {255, 255, 255, 255}} : loadTexture(name);
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        image = Image{1, 1, {255, 255, 255, 255}};
    GpuTexture t;
    t.width = image.width;
    t.height = image.height;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] < 255) {
            t.hasAlpha = true;
            break;
        }
    // GL's first row is the bottom one (v = 0).
    Image up = image;
    const auto row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<std::size_t>(image.height - 1 - y) * row], row,
                    &up.rgba[static_cast<std::size_t>(y) * row]);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Mipmaps are made here: GPU generation costs a shader compile per format on software GL.
    int level = 0;
    for (Image img = std::move(up);; img = halveImage(img), ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_SRGB8_ALPHA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.rgba.data());
        if (img.width == 1 && img.height == 1) break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (anisotropic_ && gl::hasExtension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
    return textures_.emplace(name, t).first->second;
}

}  // namespace discup
