#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

TEST(EndToEnd, SampleSceneFlicksTheDiscAndScoresIntoTheTrigger) {
    TempDir dir("e2e-sample");
    auto r = runProgram({"--headless", "--scene", "Sample", "--run-seconds", "6", "--prefs", dir.file("p.sqlite3"),
                         "--seed", "1", "--dump-state", dir.file("d.json"), "--log", dir.file("log.txt")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("[info] Sample disc flicked"), std::string::npos);
    EXPECT_NE(r.errors.find("[info] Sample goal after"), std::string::npos) << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Sample");
    EXPECT_NEAR(dump["time"].get<double>(), 6.0, 0.05);
    const auto ball = dumpedObject(dump, "ball");
    ASSERT_FALSE(ball.is_null());
    EXPECT_EQ(ball["tag"], "ball");
    EXPECT_TRUE(ball["active"].get<bool>());
    EXPECT_EQ(ball["texture"], "ball");
    EXPECT_TRUE(ball["colliderEnabled"].get<bool>());
    EXPECT_TRUE(dump["state"].is_object());
}

TEST(EndToEnd, CommandLineAndScriptErrorsExitWithCodeTwo) {
    TempDir dir("e2e-errors");
    dir.write("bad.txt", "0.5 tap Btn-Start\n1.0 wiggle\n");
    dir.write("notes.txt", "PlayerMoney=250\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--scene", "NoSuchScene"}, "discup: unknown scene 'NoSuchScene'"},
        {{"--headless", "--script", dir.file("bad.txt")}, "discup: script line 2: unknown verb 'wiggle'"},
        {{"--fps", "-3"}, "discup: --fps needs a whole number from 1 to 1000, not '-3'"},
        {{"--fps", "6\nfake line\x1b[2J"},
         "discup: --fps needs a whole number from 1 to 1000, not '6\\nfake line\\x1b[2J'"},
        {{"--headless", "--script", "/dev/zero"}, "discup: script /dev/zero is not a regular file"},
        {{"--headless", "--prefs", dir.file("notes.txt")},
         "discup: " + dir.file("notes.txt") + " is not a preference store (not an SQLite file)"},
        {{"--headless", "--prefs", dir.path.string()},
         "discup: " + dir.path.string() + " is not a preference store (a directory)"},
        {{"--prefs", "--headless"}, "discup: --prefs needs a value, not the option '--headless'"},
        {{"--headless", "--log", dir.path.string()},
         "discup: cannot open the log file " + dir.path.string() + " for appending (Is a directory)"},
    };
    for (const Case& c : cases) {
        auto r = runProgram(c.args, dir.file("err.txt"));
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.errors, c.message + "\n");
    }
    std::ifstream notes(dir.file("notes.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "PlayerMoney=250\n");  // left as it is
    EXPECT_FALSE(std::filesystem::exists("--headless")) << "no store made at an option's name";
}

TEST(EndToEnd, ALogFileWhoseWritesFailSaysSoOnceAndTheRunEndsWithCodeOne) {
    TempDir dir("e2e-log-full");
    auto r = runProgram({"--headless", "--run-seconds", "0.5", "--prefs", dir.file("p.sqlite3"), "--log", "/dev/full"},
                        dir.file("err.txt"));
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    const std::string line =
        "[error] Cannot write the log file /dev/full (No space left on device); the lines after "
        "this one go to stderr only\n";
    const std::size_t at = r.errors.find(line);
    ASSERT_NE(at, std::string::npos) << r.errors;
    EXPECT_EQ(r.errors.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_NE(r.errors.find("[info] ", at + line.size()), std::string::npos) << "the log goes on on stderr";
}

TEST(EndToEnd, HelpAndVersion) {
    TempDir dir("e2e-help");
    EXPECT_EQ(runProgram({"--help"}, dir.file("e")).exitCode, 0);
    EXPECT_EQ(runProgram({"--version"}, dir.file("e")).exitCode, 0);
}

// A headless run and --simulate map no library of the window, the GL driver, the audio or the
// fonts (the window backend is loaded only when a window opens), and few libraries in all.
TEST(EndToEnd, HeadlessRunsLoadNoWindowAudioOrFontLibrary) {
    TempDir dir("e2e-libraries");
    const std::vector<std::string> runs[] = {
        {"--headless", "--scene", "GameWorld", "--run-seconds", "1", "--prefs", dir.file("p.sqlite3")},
        {"--simulate", "1", "--levels", "easy:easy", "--seed", "3", "--prefs", dir.file("p.sqlite3")},
    };
    for (const auto& args : runs) {
        // glibc's loader names each library it maps: "file=NAME [0];  generating link map".
        auto r = runProgram(args, dir.file("err.txt"), "LD_DEBUG=files ");
        ASSERT_EQ(r.exitCode, 0) << args[0] << '\n' << r.errors;
        std::istringstream lines(r.errors);
        std::vector<std::string> mapped;
        for (std::string line; std::getline(lines, line);)
            if (const auto at = line.find("file=");
                at != std::string::npos && line.find("generating link map") != std::string::npos)
                mapped.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
        std::string all;
        for (const auto& name : mapped) all += name + ' ';
        EXPECT_FALSE(mapped.empty()) << args[0] << ": the loader named no library";
        EXPECT_LE(mapped.size(), 20u) << args[0] << ": " << all;
        for (const char* library : {"libSDL2", "libGL", "libEGL", "libepoxy", "libfreetype", "libharfbuzz",
                                    "libfribidi", "libasound", "libX11"})
            EXPECT_EQ(all.find(library), std::string::npos) << args[0] << " loads " << library << ": " << all;
    }
}

}  // namespace
}  // namespace discup::test
