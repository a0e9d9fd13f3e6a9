#pragma once
// Runs the built program as a whole process and captures its exit code and stderr. Compiled once
// in RunProgram.cpp: the JSON reader and the process helpers stay out of every test file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ConsentAnswered.h"

namespace discup::test {

struct ProgramResult {
    int exitCode = -1;
    std::string errors;  // stderr
};

std::string shellQuote(const std::string& s);

// A scratch folder for one test, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const;
    void write(const std::string& name, const std::string& text) const;
};

// `prefix` goes before the program on the shell line (environment settings, a wrapper such as
// xvfb-run); it is the test's own text, never quoted.
ProgramResult runProgram(const std::vector<std::string>& args, const std::string& errFile,
                         const std::string& prefix = "");

// True when xvfb-run is installed.
bool haveXvfb();
// Runs the program under a fresh Xvfb screen of `screen` (WxH) pixels with Mesa's software
// renderer; `env` is put before the command and `wrapper` (a command that runs the program)
// between xvfb-run and the program. The screen's authority file sits beside `errFile`.
ProgramResult runUnderXvfb(const std::vector<std::string>& args, const std::string& errFile,
                           const std::string& env = "", const std::string& wrapper = "",
                           const std::string& screen = "1280x720");

// The "[error]" lines of a log, without those that a normal run logs when no advert is served
// (a direct advert that found no fill, a show asked for before one loaded): the game's rules log
// those as errors.
std::string unexpectedErrors(const std::string& log);

// The file's JSON; a discarded value when it is missing or not JSON.
nlohmann::json readJson(const std::string& path);

// The dumped object with this name (the first one), or null JSON.
nlohmann::json dumpedObject(const nlohmann::json& dump, const std::string& name);

}  // namespace discup::test
