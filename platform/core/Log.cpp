#include "platform/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace discup {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::string filePath;
    bool fileFailed = false;
    std::function<void(const std::string&)> sink;
    bool quiet = false;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(const char* level, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 10);
    line += '[';
    line += level;
    line += "] ";
    line += text;
    LogState& s = state();
    if (!s.quiet) std::cerr << line << '\n';
    if (s.file) {
        errno = 0;
        *s.file << line << '\n';
        s.file->flush();
        if (!*s.file) {
            const int e = errno;
            s.file.reset();
            s.fileFailed = true;
            const std::string failed = "[error] Cannot write the log file " + s.filePath +
                                       (e ? std::string(" (") + std::strerror(e) + ")" : std::string()) +
                                       "; the lines after this one go to stderr only";
            std::cerr << failed << '\n';
            if (s.sink) s.sink(failed);
        }
    }
    if (s.sink) s.sink(line);
}

}  // namespace

void Log::info(std::string_view text) { write("info", text); }
void Log::error(std::string_view text) { write("error", text); }

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    s.file.reset();
    s.fileFailed = false;
    s.filePath = path;
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

bool Log::fileFailed() { return state().fileFailed; }

void Log::setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }
void Log::setQuiet(bool quiet) { state().quiet = quiet; }

std::string formatNumber(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string formatVector(const glm::vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace discup
