#pragma once
// What the engine draws and plays, asked for by name: meshes, pictures and sound clips. The engine
// makes none of them; the program registers its asset source at start (setAssetSource) and the
// GPU cache and the audio backend ask it on a name's first use.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace discup {

// An 8-bit RGBA picture, straight (not premultiplied) alpha. Row 0 is the top of the picture;
// texture coordinates run v upward: v = 0 is the bottom row (height - 1), v = 1 the top row.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 = top
};

// Triangle meshes as plain data. World axes are left-handed: x right, y up, z away from the camera
// (the camera sits at -z looking along +z), so a face the camera sees has normal -z. Triangles wind
// counter-clockwise as seen from the side their normal points to.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length, outward
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // A solid whose faces are never seen from behind: drawn one-sided even when blended.
    bool closed = false;
};

struct AssetSource {
    std::function<MeshData(const std::string& name)> mesh;
    std::function<Image(const std::string& name)> texture;
    // Mono samples in -1..1 at 44100 Hz.
    std::function<std::vector<float>(const std::string& name)> sound;
};

// Replaces the asset source; a part left empty gives empty assets.
void setAssetSource(AssetSource source);
// The registered source's asset of that name; empty when nothing is registered.
MeshData loadMesh(const std::string& name);
Image loadTexture(const std::string& name);
std::vector<float> loadSound(const std::string& name);

}  // namespace discup
