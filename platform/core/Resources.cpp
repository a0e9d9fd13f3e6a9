/*
 * Finds the folder of shipped files and reads one of them whole. A folder set through setDir wins
 * over the search, and a registered reader replaces file access altogether, though the path checks
 * come before either.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace discup {
namespace {

namespace fs = std::filesystem;

std::string& overrideDir() {
    static std::string dir;
    return dir;
}

Resources::Reader& reader() {
    static Resources::Reader r;
    return r;
}

fs::path executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string Resources::dir() {
    if (!overrideDir().empty()) return overrideDir();
    // The search runs once per process; the override is tested on each call, so clearing it brings
    // this result back.
    static const std::string found = [] {
        const fs::path exeDir = executableDir();
        std::error_code ec;
        for (const fs::path& candidate : {exeDir / "resources", exeDir.parent_path() / "resources"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
        return (exeDir / "resources").string();
    }();
    return found;
}

void Resources::setDir(const std::string& dir) { overrideDir() = dir; }
void Resources::setReader(Reader r) { reader() = std::move(r); }

bool Resources::readText(const std::string& relativePath, std::string& text, std::size_t maxBytes) {
    const fs::path rel(relativePath);
    if (rel.empty() || rel.is_absolute()) return false;
    // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
    for (const fs::path& part : rel)
        if (part == "..") return false;
    // The reader gets the path with forward slashes and has to apply maxBytes itself.
    if (reader()) return reader()(rel.generic_string(), text, maxBytes);
    const fs::path full = fs::path(dir()) / rel;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return false;
    const auto size = fs::file_size(full, ec);
    // The size is checked before reading, so an oversized file is never loaded and text keeps its
    // old content.
    if (ec || size > maxBytes) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace discup
