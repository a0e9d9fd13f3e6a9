#pragma once
// The program's options, read from one table of options (CommandLine.cpp) that also makes the usage
// text. parseCommandLine() validates every option; a bad command line gives a one-line
// reason for stderr and exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Screen.h"

namespace discup {

struct Screenshot {
    double at = 0.0;  // unscaled seconds since start
    std::string file;
};

struct Options {
    std::optional<std::string> scene;
    bool headless = false;
    int fps = 60;
    std::optional<double> runSeconds;
    std::string prefsPath;  // empty: the default path
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scriptPath;
    std::optional<std::string> logPath;
    std::vector<Screenshot> screenshots;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool gles = false;
    Insets safeArea;  // pixels kept clear at each edge (a phone's notch)
    std::optional<std::string> dumpStatePath;
    std::optional<int> simulate;        // --simulate N: matches to play computer against computer
    std::optional<std::string> levels;  // --levels A:B, each a level or a stand-in (app/Simulate.h)
    std::optional<int> jobs;            // --jobs K: processes for --simulate; default one per processor
    bool json = false;                  // --simulate prints one JSON object
    bool host = false;                  // --host: host an online match
    std::optional<std::string> join;    // --join CODE or ADDR:PORT (checked)
    std::optional<std::string> server;  // --server ADDR:PORT (checked)
    std::optional<int> port;            // --port P: a host without a relay listens here
    bool realTime = false;              // --real-time: headless frames keep to the clock (measuring)
    std::optional<float> matchSeconds;  // --match-seconds S: a shorter match (headless, tests)
    bool online() const { return host || join.has_value(); }
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;               // empty when the command line is good
    std::vector<std::string> notes;  // one line each: options given that this run does not use
};

// Reads the options after the program name; stops at the first bad one.
ParseResult parseCommandLine(const std::vector<std::string>& args);
// A reason as one printable line: a control character in an echoed value shows as \n, \r, \t or
// \xNN, so that a value cannot break the one-line reason on stderr.
std::string oneLine(const std::string& reason);
// The --help text: every option with its values and meaning, then the scene names given.
std::string usageText(const std::vector<std::string>& sceneNames = {});
// "discup" and the project's version.
const char* versionText();

}  // namespace discup
