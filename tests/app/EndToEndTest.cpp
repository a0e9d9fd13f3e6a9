/*
 * Runs the built program as a separate process and judges it from outside, by its exit code, its
 * output and the files it leaves or must not leave. Each test has a TempDir of its own for those
 * files. runProgram takes the arguments, a file that collects stderr and, if given, shell text to
 * put before the command, which the tests use to redirect stdout or set a variable. Code 0 stands
 * for a completed run, 1 for one that could not write its output or load its window library, and 2
 * for arguments or a script refused at the start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// The two log lines show that the flick and the goal happened on the way; the state dump shows
// what was left when the run ended. Both are needed, since the dump alone could not tell a scored
// goal from a disc that lay still.
TEST(EndToEnd, SampleSceneFlicksTheDiscAndScoresIntoTheTrigger) {
    TempDir dir("e2e-sample");
    auto r = runProgram({"--headless", "--scene", "Sample", "--run-seconds", "6", "--prefs", dir.file("p.sqlite3"),
                         "--seed", "1", "--dump-state", dir.file("d.json"), "--log", dir.file("log.txt")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("[info] Sample disc flicked"), std::string::npos);
    EXPECT_NE(r.errors.find("[info] Sample goal after"), std::string::npos) << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    // A discarded value is how nlohmann's library marks text it could not parse. Indexing it would
    // throw, so the test stops here with a plain failure.
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Sample");
    // Time advances frame by frame, so the last frame need not fall on 6 s exactly.
    EXPECT_NEAR(dump["time"].get<double>(), 6.0, 0.05);
    const auto ball = dumpedObject(dump, "ball");
    ASSERT_FALSE(ball.is_null());
    EXPECT_EQ(ball["tag"], "ball");
    EXPECT_TRUE(ball["active"].get<bool>());
    EXPECT_EQ(ball["texture"], "ball");
    EXPECT_TRUE(ball["colliderEnabled"].get<bool>());
    EXPECT_TRUE(dump["state"].is_object());
}

// The cases cover faults found in the arguments themselves and faults found on opening the files
// they name. The --fps value with a line break and an escape character must come back spelt out as
// \n and \x1b, so that an argument can neither add a line to the message nor control the terminal.
// /dev/zero would never reach an end if it were read as a script, hence the demand for a regular
// file.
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
        // All of stderr is compared, so a second message or a stray log line fails the case too.
        EXPECT_EQ(r.errors, c.message + "\n");
    }
    // notes.txt was passed as --prefs above. The refusal has to come before anything is written,
    // or the player's text file would be damaged.
    std::ifstream notes(dir.file("notes.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "PlayerMoney=250\n");  // left as it is
    EXPECT_FALSE(std::filesystem::exists("--headless")) << "no store made at an option's name";
}

// Linux lets /dev/full be opened but fails writes to it with "No space left on device". This
// reaches a failure after the log was opened, whereas the directory given to --log in the test
// above fails on opening and ends with code 2. Here the run carries on to its end and reports the
// loss through its exit code.
TEST(EndToEnd, ALogFileWhoseWritesFailSaysSoOnceAndTheRunEndsWithCodeOne) {
    TempDir dir("e2e-log-full");
    auto r = runProgram({"--headless", "--run-seconds", "0.5", "--prefs", dir.file("p.sqlite3"), "--log", "/dev/full"},
                        dir.file("err.txt"));
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    const std::string line =
        "[error] Cannot write the log file /dev/full (No space left on device); the lines after "
        "this one go to stderr only\n";
    const std::size_t at = r.errors.find(line);
    // Asserted because the searches below start from this position: npos + 1 wraps round to 0 and
    // would search the text from its beginning.
    ASSERT_NE(at, std::string::npos) << r.errors;
    EXPECT_EQ(r.errors.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_NE(r.errors.find("[info] ", at + line.size()), std::string::npos) << "the log goes on on stderr";
}

// No run length is given, so the test also relies on both options ending the program by
// themselves.
TEST(EndToEnd, HelpAndVersion) {
    TempDir dir("e2e-help");
    EXPECT_EQ(runProgram({"--help"}, dir.file("e")).exitCode, 0);
    EXPECT_EQ(runProgram({"--version"}, dir.file("e")).exitCode, 0);
}

// A window run whose backend library is missing, cut short (an install that stopped) or not a
// library stops with one line and code 1. A cut library was mapped as it was and the run ended
// with SIGBUS inside the loader.
TEST(EndToEnd, AWindowLibraryThatCannotBeLoadedStopsTheRunWithOneLine) {
    // The program looks for its window library in its own folder, so a copy of the program and its
    // resources goes into the temporary folder. The library there can then be removed or damaged
    // without touching the built one.
    TempDir dir("e2e-window-library");
    const std::string program = dir.file("discup");
    const std::filesystem::path folder = std::filesystem::path(DISCUP_BINARY).parent_path();
    std::filesystem::copy_file(DISCUP_BINARY, program);
    std::filesystem::copy(folder / "resources", dir.path / "resources", std::filesystem::copy_options::recursive);
    std::ifstream built(folder / "discup-window.so", std::ios::binary);
    const std::string library(std::istreambuf_iterator<char>(built), {});
    // Guards the cuts below: substr(0, 20000) on a smaller library would return it whole, and the
    // case would no longer test a cut file.
    ASSERT_GT(library.size(), 20000u);
    const struct {
        const char* what;
        // No value means that no file is put there at all, which differs from an empty file.
        std::optional<std::string> contents;
        const char* reason;
    } cases[] = {
        {"missing", std::nullopt, "cannot open shared object file"},
        {"cut after its headers", library.substr(0, 4096), "the file is cut short"},
        {"cut in its first segment", library.substr(0, 20000), "the file is cut short"},
        {"a text", std::string("not a library\n"), "cannot load the window backend"},
    };
    for (const auto& c : cases) {
        // The file of the previous case goes first, so that a case without contents really finds
        // none.
        std::filesystem::remove(dir.file("discup-window.so"));
        if (c.contents) dir.write("discup-window.so", *c.contents);
        // The command is put together by hand because the copy has to run, and runProgram takes no
        // program path. Leaving out --headless is what makes the run ask for the window library.
        const int status =
            std::system(("DISPLAY=:4711 " + shellQuote(program) + " --run-seconds 1 --prefs " +
                         shellQuote(dir.file("p.sqlite3")) + " 2>" + shellQuote(dir.file("err.txt")) + " </dev/null")
                            .c_str());
        // std::system returns a wait status, not an exit code, so it has to be taken apart with
        // these macros.
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": ended by signal " << WTERMSIG(status);
        // This also catches a crash that the shell outlives, since the shell then reports 128 plus
        // the signal's number: 135 for SIGBUS where that is signal 7.
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.what;
        std::ifstream f(dir.file("err.txt"));
        const std::string errors(std::istreambuf_iterator<char>(f), {});
        // rfind with position 0 can match at the very start or not at all, so this asks whether
        // the text begins with the prefix.
        EXPECT_EQ(errors.rfind("discup: cannot load the window backend: ", 0), 0u) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.what << ": " << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ": " << errors;
    }
}

// The simulator's results are the same with options it has no use for; those are named on stderr,
// and the files they name are neither read nor made. Its log holds no error of a missing store.
TEST(EndToEnd, TheSimulatorNamesTheOptionsItDoesNotUse) {
    TempDir dir("e2e-simulate-unused");
    const std::vector<std::string> args = {"--simulate", "1",      "--levels", "idle:easy",        "--seed",
                                           "2",          "--json", "--log",    dir.file("log.txt")};
    auto extra = args;
    extra.insert(extra.end(), {"--prefs", dir.file("p.sqlite3"), "--dump-state", dir.file("d.json"), "--script",
                               dir.file("no-such-script.txt")});
    // The prefix redirects the shell's own stdout, which the program inherits, so the JSON ends up
    // in a file while stderr is collected apart. cpuMsPerMatch is a timing that varies between
    // equal runs and is dropped before comparing; erase would throw on anything but an object
    // here, hence the check.
    auto results = [&](const std::vector<std::string>& a) {
        auto r = runProgram(a, dir.file("err.txt"), "exec >" + shellQuote(dir.file("out.json")) + "; ");
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        nlohmann::json j = readJson(dir.file("out.json"));
        if (j.is_object()) j.erase("cpuMsPerMatch");
        return std::make_pair(j, r.errors);
    };
    const auto [plain, plainErrors] = results(args);
    const auto [withExtra, extraErrors] = results(extra);
    // Without this, two runs that both produced no match could compare as equal.
    ASSERT_EQ(plain["matches"], 1);
    EXPECT_EQ(withExtra, plain);
    EXPECT_EQ(plainErrors, "");
    EXPECT_EQ(extraErrors,
              "discup: --simulate plays matches of its own and does nothing with --prefs, --dump-state, --script\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.sqlite3")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.json")));
    // Both runs were given this log file.
    std::ifstream log(dir.file("log.txt"));
    EXPECT_EQ(unexpectedErrors(std::string(std::istreambuf_iterator<char>(log), {})), "");
}

// With few file descriptors left the simulator plays on as many jobs as it can open pipes for, and
// those share out every match: none is left to be played afterwards on the first process.
TEST(EndToEnd, TheSimulatorOnFewFileDescriptorsSharesEveryMatchOutAmongTheJobsItCanOpen) {
    // The results of one job without a limit serve as the reference: how matches are shared out
    // must not change them.
    TempDir dir("e2e-simulate-fds");
    const std::vector<std::string> args = {"--simulate", "12", "--levels", "easy:naive", "--seed", "4", "--json"};
    auto one = args, many = args;
    one.insert(one.end(), {"--jobs", "1"});
    many.insert(many.end(), {"--jobs", "12", "--log", dir.file("log.txt")});
    auto results = [&](const std::vector<std::string>& a, const std::string& limit) {
        // The limit is shell text in front of the command, so it holds for that shell and the
        // program it starts, not for the test itself. stderr is thrown away here, which is why the
        // larger run also writes a log file.
        std::string cmd = limit + shellQuote(DISCUP_BINARY);
        for (const auto& v : a) cmd += " " + shellQuote(v);
        EXPECT_EQ(std::system((cmd + " >" + shellQuote(dir.file("out.json")) + " 2>/dev/null </dev/null").c_str()), 0)
            << cmd;
        nlohmann::json j = readJson(dir.file("out.json"));
        if (j.is_object()) j.erase("cpuMsPerMatch");
        return j;
    };
    const nlohmann::json expected = results(one, "");
    ASSERT_EQ(expected["matches"], 12);
    // The 16 descriptors include stdin, stdout and stderr. At most 13 remain for the log and for
    // the pipes of twelve jobs, so the run has to make do with fewer jobs than it was asked for.
    EXPECT_EQ(results(many, "ulimit -n 16; "), expected);
    std::ifstream log(dir.file("log.txt"));
    const std::string lines(std::istreambuf_iterator<char>(log), {});
    // Equal results cannot show whether matches were replayed on the first process, since a replay
    // would give the same ones; the log line is the evidence.
    EXPECT_EQ(lines.find("played again here"), std::string::npos) << lines.substr(lines.rfind("[error]"));
}

// What a run writes to stdout (the simulator's results, --help, --version) is all it makes: a
// stdout that cannot take it (a full disk) is a failed run, not a quiet success.
TEST(EndToEnd, OutputThatCannotBeWrittenToStdoutEndsTheRunWithCodeOne) {
    TempDir dir("e2e-stdout-full");
    const std::vector<std::string> runs[] = {
        {"--simulate", "1", "--levels", "idle:idle", "--seed", "2"},
        {"--simulate", "1", "--levels", "idle:idle", "--seed", "2", "--json"},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : runs) {
        // Buffered output as short as a version line may not fail until it is flushed, so a check
        // on the printing calls alone could miss it. The short outputs are in the list for that
        // reason.
        auto r = runProgram(args, dir.file("err.txt"), "exec >/dev/full; ");
        EXPECT_EQ(r.exitCode, 1) << args.back();
        EXPECT_EQ(r.errors, "discup: cannot write to stdout (No space left on device)\n") << args.back();
    }
}

// A headless run and --simulate map no library of the window, the GL driver, the audio or the
// fonts (the window backend is loaded only when a window opens), and few libraries in all.
TEST(EndToEnd, HeadlessRunsLoadNoWindowAudioOrFontLibrary) {
    // LD_DEBUG makes glibc's loader write its trace to stderr, so r.errors holds the trace mixed
    // with the program's own lines. Libraries loaded later in the run are traced as well as those
    // linked in.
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
        // The loader mentions a file on several lines, and the link map text picks out the one
        // where it is mapped. From "file=libm.so.6 [0];  generating link map" the five characters
        // of "file=" are skipped and the name runs to the next space, giving libm.so.6.
        for (std::string line; std::getline(lines, line);)
            if (const auto at = line.find("file=");
                at != std::string::npos && line.find("generating link map") != std::string::npos)
                mapped.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
        std::string all;
        for (const auto& name : mapped) all += name + ' ';
        // With an empty trace the checks below would pass without having looked at anything.
        EXPECT_FALSE(mapped.empty()) << args[0] << ": the loader named no library";
        // The upper bound catches a new dependency that the list of names below does not mention.
        EXPECT_LE(mapped.size(), 20u) << args[0] << ": " << all;
        // The names carry no version and are sought as parts of the joined text, so libGL also
        // matches libGLX or libGLdispatch. The space put after each name keeps a match from
        // forming across two neighbours.
        for (const char* library : {"libSDL2", "libGL", "libEGL", "libepoxy", "libfreetype", "libharfbuzz",
                                    "libfribidi", "libasound", "libX11"})
            EXPECT_EQ(all.find(library), std::string::npos) << args[0] << " loads " << library << ": " << all;
    }
}

}  // namespace
}  // namespace discup::test
