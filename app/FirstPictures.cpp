/*
 * Keeps a short list of picture names as a small text file: a header line, a scene line, then one
 * name per line. The reader compares the first two lines exactly with what the writer puts there,
 * so both functions must change together. A failed read gives an empty list and a failed write
 * gives false.
 */
#include "app/FirstPictures.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/Textures.h"

namespace discup {
namespace {

constexpr const char* kHeader = "discup first pictures 1";
constexpr std::size_t kMostNames = 64;
constexpr std::streamsize kMostBytes = 16 * 1024;

}  // namespace

std::string firstPicturesPath(const std::string& storePath) {
    if (storePath.empty() || storePath == ":memory:") return {};
    return storePath + ".first-pictures";
}

std::vector<std::string> readFirstPictures(const std::string& file, const std::string& scene) {
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // Room for one byte past the limit tells a file of 16385 bytes, which is refused, from one of
    // exactly 16384, which is read.
    std::string text(static_cast<std::size_t>(kMostBytes) + 1, '\0');
    in.read(text.data(), kMostBytes + 1);
    if (in.gcount() > kMostBytes) return {};
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return {};
    if (!std::getline(lines, line) || line != "scene " + scene) return {};
    std::vector<std::string> names;
    while (std::getline(lines, line) && names.size() < kMostNames)
        if (content::hasTexture(line)) names.push_back(line);
    return names;
}

bool writeFirstPictures(const std::string& file, const std::string& scene, const std::vector<std::string>& names) {
    if (file.empty()) return false;
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << kHeader << "\nscene " << scene << '\n';
        for (std::size_t i = 0; i < names.size() && i < kMostNames; ++i) out << names[i] << '\n';
        // Flushing before the rename brings out a late write error, such as a full disk, while the
        // old file is still in place.
        if (!out.flush()) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace discup
