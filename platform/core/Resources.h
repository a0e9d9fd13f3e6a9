#pragma once
// Files shipped with the game under resources/ beside the program (language tables, deployment
// settings). Found relative to the executable, never the working directory.
#include <cstddef>
#include <functional>
#include <string>

namespace discup {

class Resources {
public:
    // The folder of shipped files: "resources" beside the executable, else beside its parent
    // folder (programs built into a sub-folder of the build, like the benchmarks).
    static std::string dir();
    // Points dir() elsewhere (tests); empty restores the folder beside the executable.
    static void setDir(const std::string& dir);
    // Where shipped files come from when they are not plain files beside the program (a phone's
    // app package): reads one by its path relative to the resources folder. Null restores files.
    using Reader = std::function<bool(const std::string& relativePath, std::string& text, std::size_t maxBytes)>;
    static void setReader(Reader reader);
    // Reads the shipped file at a path relative to dir() ("Languages/en") into text. False when
    // the path leaves dir(), the file is missing, not a regular file, or over maxBytes.
    static bool readText(const std::string& relativePath, std::string& text, std::size_t maxBytes = 1 << 20);
};

}  // namespace discup
