/*
 * Runs the built program through the shell and reads back what it left: exit code, stderr and JSON
 * files. runUnderXvfb() only builds a longer prefix for runProgram(), which quotes the binary and
 * each argument but not the prefix. Further helpers sift the results, a log for its errors and a
 * dump for one object.
 */
#include "tests/support/RunProgram.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace discup::test {

// Inside single quotes the shell takes everything literally, so only a quote needs care: it closes
// the string, adds an escaped quote and opens the string again. it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The process id keeps parallel test processes apart, and leftovers under the same id are cleared.
// Two objects of one name in one process would share the folder.
TempDir::TempDir(const std::string& name) {
    path = std::filesystem::temp_directory_path() / ("discup-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() { std::filesystem::remove_all(path); }

std::string TempDir::file(const std::string& name) const { return (path / name).string(); }

void TempDir::write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

ProgramResult runProgram(const std::vector<std::string>& args, const std::string& errFile, const std::string& prefix) {
    // Nothing is put between prefix and program, so a prefix or wrapper that is not empty must end
    // in a space.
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

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// In a folder of xvfb-run's own making, it once failed to remove that folder during the parallel
// test run: it ended with code 5, its server left running. So the authority file is the test's own.
ProgramResult runUnderXvfb(const std::vector<std::string>& args, const std::string& errFile, const std::string& env,
                           const std::string& wrapper, const std::string& screen) {
    const std::string authority = errFile + ".xauth";
    std::ofstream{authority};
    return runProgram(args, errFile,
                      env + " LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -f " + shellQuote(authority) + " -s '-screen 0 " +
                          screen + "x24' " + wrapper);
}

std::string unexpectedErrors(const std::string& log) {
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

nlohmann::json readJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

nlohmann::json dumpedObject(const nlohmann::json& dump, const std::string& name) {
    // Indexing a const JSON value adds no missing key, so the dump must have "objects" and each of
    // them a "name".
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return o;
    return nullptr;
}

}  // namespace discup::test
