/*
 * Keeps the registered asset source in one function-local static, made on first use, and forwards
 * each load to its matching function, or returns an empty asset when that is unset.
 */
#include "platform/core/Assets.h"

#include <utility>

namespace discup {
namespace {

AssetSource& source() {
    static AssetSource s;
    return s;
}

}  // namespace

void setAssetSource(AssetSource s) { source() = std::move(s); }

MeshData loadMesh(const std::string& name) { return source().mesh ? source().mesh(name) : MeshData{}; }
Image loadTexture(const std::string& name) { return source().texture ? source().texture(name) : Image{}; }
std::vector<float> loadSound(const std::string& name) {
    return source().sound ? source().sound(name) : std::vector<float>{};
}

}  // namespace discup
