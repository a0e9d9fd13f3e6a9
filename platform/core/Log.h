#pragma once
// The platform log: every line goes to stderr and, when set, appended to a log file,
// as "[info] TEXT" or "[error] TEXT".
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace discup {

class Log {
public:
    // Writes one information line.
    static void info(std::string_view text);
    // Writes one error line.
    static void error(std::string_view text);

    // Also appends every line to this file; empty path stops it. Returns false when it cannot open.
    // A write to it that fails later (a full disk) gives one error line on stderr, and the log
    // goes on without the file; fileFailed() then says so until the next setFile.
    static bool setFile(const std::string& path);
    static bool fileFailed();
    // Captures lines for tests: the sink sees "[info] TEXT" lines; null restores stderr only.
    static void setSink(std::function<void(const std::string&)> sink);
    // Silences stderr (tests); the sink and file still receive lines.
    static void setQuiet(bool quiet);
};

// Shortest text that reads back to the same float: 24, 1.5, 0.1.
std::string formatNumber(float value);
// The same text made digit by digit, for C++ libraries without float to_chars (a browser's);
// formatNumber uses it there.
std::string formatNumberByDigits(float value);
// "(x, y, z)" with two decimals.
std::string formatVector(const glm::vec3& v);

}  // namespace discup
