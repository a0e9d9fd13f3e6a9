#pragma once
// GPU copies of the meshes and textures of the program's asset source, made on first use and kept by name
// for the life of the GL context.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Gl.h"
#include "platform/render/TextureLevels.h"

namespace discup {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // model space
    bool closed = false;                         // MeshData::closed
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool hasAlpha = false;  // some texel is not fully opaque: drawn blended
};

// Uploads triangles as one interleaved buffer (position, normal, uv at locations 0, 1, 2).
GpuMesh uploadMesh(const MeshData& mesh);
void releaseMesh(GpuMesh& mesh);

class GpuCache {
public:
    // Anisotropic filtering is worth it on a GPU; software GL pays several ms a frame for it.
    // Needs a current context.
    explicit GpuCache(bool anisotropic = true) : anisotropic_(anisotropic), fixedStorage_(gl::hasTextureStorage()) {}
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;
    ~GpuCache();

    const GpuMesh& mesh(const std::string& name);
    // The named texture in sRGB; the empty name gives plain white.
    const GpuTexture& texture(const std::string& name);

private:
    bool anisotropic_;
    bool fixedStorage_;  // textures get all their levels' storage at once
    std::unordered_map<std::string, GpuMesh> meshes_;
    std::unordered_map<std::string, GpuTexture> textures_;
};

}  // namespace discup
