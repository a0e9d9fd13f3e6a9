#pragma once
// Runs the built program as a whole process and captures its exit code and stderr.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ConsentAnswered.h"

namespace discup::test {

struct ProgramResult {
    int exitCode = -1;
    std::string errors;  // stderr
};

inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A scratch folder for one test, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("discup-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
};

// `prefix` goes before the program on the shell line (environment settings, a wrapper such as
// xvfb-run); it is the test's own text, never quoted.
inline ProgramResult runProgram(const std::vector<std::string>& args, const std::string& errFile,
                                const std::string& prefix = "") {
    std::string cmd = prefix + shellQuote(DISCUP_BINARY);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " 2>" + shellQuote(errFile) + " </dev/null";
    ProgramResult r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(errFile);
    std::stringstream ss;
    ss << f.rdbuf();
    r.errors = ss.str();
    return r;
}

// The "[error]" lines of a log, without those that a normal run logs when no advert is served
// (a direct advert that found no fill, a show asked for before one loaded): the game's rules log
// those as errors.
inline std::string unexpectedErrors(const std::string& log) {
    static const char* const kAdvertLines[] = {
        "[error] interstitial ad failed to load an ad with error : No fill.",
        "[error] Interstitial ad is not ready yet.",
    };
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("[error]", 0) != 0) continue;
        bool advert = false;
        for (const char* a : kAdvertLines) advert = advert || line == a;
        if (!advert) out += line + "\n";
    }
    return out;
}

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

// The dumped object with this name (the first one), or null JSON.
inline nlohmann::json dumpedObject(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return o;
    return nullptr;
}

}  // namespace discup::test
