/*
 * Calls parseCommandLine and usageText directly, without starting the program, and compares what
 * they return. A parse gives back an error text, the options it read and a list of notes; an empty
 * error means the arguments were accepted. The tests move from accepted values to refused ones,
 * then to options that fit badly with the chosen kind of run, and last to the help text. Errors
 * and notes are compared word for word, so rewording a message in the parser means changing the
 * tables here as well.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace discup {
namespace {

// Everything sits in one argument list, so an option that consumed too few or too many values
// would make its neighbours misread. The counts differ: --headless and --fullscreen take no value,
// --fps takes one and --screenshot-at takes two.
TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"--scene",
                               "GameWorld",
                               "--headless",
                               "--fps",
                               "30",
                               "--run-seconds",
                               "2.5",
                               "--prefs",
                               "/tmp/p.sqlite3",
                               "--seed",
                               "42",
                               "--script",
                               "s.txt",
                               "--log",
                               "l.txt",
                               "--screenshot-at",
                               "1.5",
                               "a.png",
                               "--screenshot-at",
                               "3",
                               "b.png",
                               "--window",
                               "800x600",
                               "--fullscreen",
                               "--dump-state",
                               "d.json"});
    // The fields dereferenced below hold a value only if their option was read, so a refused list
    // has to end the test here.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(*o.scene, "GameWorld");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_DOUBLE_EQ(*o.runSeconds, 2.5);
    EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite3");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(*o.scriptPath, "s.txt");
    EXPECT_EQ(*o.logPath, "l.txt");
    // A repeated --screenshot-at adds an entry instead of replacing the earlier one. The size is
    // asserted because index 1 is read next.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(*o.dumpStatePath, "d.json");
}

// A leading dash alone does not turn a value into a missing one: -1 after --run-seconds and -4
// after --seed get as far as the range check, while -h, -- and the misspelt --srcipt count as
// options. In that last case the complaint is about --script lacking its value, not about an
// unknown option. Options that depend on another are refused from both sides: --simulate without
// --levels, and --jobs or --json without --simulate.
TEST(CommandLine, RejectsBadValuesWithOneLineReasons) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
        {{"--fps", "abc"}, "--fps needs a whole number from 1 to 1000, not 'abc'"},
        {{"--real-time"}, "--real-time is for headless runs (a window keeps to real time already)"},
        {{"--run-seconds", "-1"}, "--run-seconds needs a number of seconds >= 0, not '-1'"},
        {{"--window", "800by600"}, "--window needs WIDTHxHEIGHT from 64x64 to 16384x16384, not '800by600'"},
        {{"--seed", "-4"}, "--seed needs a whole number >= 0, not '-4'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs a time and a file"},
        // A value that is itself an option is a missing one, whichever the option.
        {{"--prefs", "--headless"}, "--prefs needs a value, not the option '--headless'"},
        {{"--log", "-h"}, "--log needs a value, not the option '-h'"},
        {{"--script", "--srcipt", "f"}, "--script needs a value, not the option '--srcipt'"},
        {{"--screenshot-at", "1", "--headless"},
         "--screenshot-at needs a time and a file, not the option '--headless'"},
        {{"--dump-state", "--"}, "--dump-state needs a value, not the option '--'"},
        // An empty path: a log or dump asked for and silently not made.
        {{"--log", ""}, "--log needs a file path"},
        {{"--dump-state", ""}, "--dump-state needs a file path"},
        {{"--script", ""}, "--script needs a file path"},
        {{"--screenshot-at", "1", ""}, "--screenshot-at needs a file path"},
        {{"--prefs", ""}, "--prefs needs a file path"},
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--simulate", "0", "--levels", "hard:easy"},
         "--simulate needs a number of matches from 1 to 1000000, not '0'"},
        {{"--simulate", "5"}, "--simulate needs --levels A:B"},
        {{"--simulate", "5", "--levels", "hard"},
         "--levels needs two of easy, normal, hard, idle, naive, careful as A:B, not 'hard'"},
        {{"--simulate", "5", "--levels", "hard:idle", "--jobs", "0"}, "--jobs needs a number from 1 to 1024, not '0'"},
        {{"--jobs", "2"}, "--levels, --jobs and --json go with --simulate"},
        {{"--simulate", "5", "--levels", "hard:expert"},
         "--levels needs two of easy, normal, hard, idle, naive, careful as A:B, not 'hard:expert'"},
        {{"--json"}, "--levels, --jobs and --json go with --simulate"},
    };
    // The first argument names the case in a failure message, so a case added to the table needs
    // at least one argument.
    for (const Case& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args[0];
}

// An ill-fitting option has one of two outcomes. It is refused with an error when the run cannot
// honour it, as with --match-seconds outside an online match, or the run is accepted and a note
// names what has no effect, as with --match-seconds after --join. Cases with an empty error and no
// notes pin the combinations that must stay silent.
TEST(CommandLine, OptionsThatARunDoesNotUseAreRefusedOrNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
        // The whole list is compared, so number and order count. Unused options of one run share a
        // single note: the last case gives --screenshot-at twice, yet expects one note that
        // mentions it once, and leaves --headless out.
        std::vector<std::string> notes;
    } cases[] = {
        {{"--headless", "--match-seconds", "20"},
         "--match-seconds goes with --host or --join (it shortens an online match)",
         {}},
        {{"--simulate", "2", "--levels", "easy:easy", "--match-seconds", "20"},
         "--match-seconds goes with --host or --join (it shortens an online match)",
         {}},
        {{"--host", "--headless", "--match-seconds", "20"}, "", {}},
        {{"--join", "127.0.0.1:7778", "--headless", "--match-seconds", "20"},
         "",
         {"--match-seconds is the host's to set: this game plays the length the host chose"}},
        {{"--simulate", "2", "--levels", "easy:easy", "--seed", "3", "--json", "--jobs", "2", "--log", "l.txt"},
         "",
         {}},
        {{"--headless", "--gles", "--screenshot-at", "1", "a.png"},
         "",
         {"a headless run draws nothing and does nothing with --gles, --screenshot-at"}},
        {{"--gles", "--screenshot-at", "1", "a.png"}, "", {}},
        // Each named once, in the order given.
        {{"--simulate", "2", "--levels", "easy:easy", "--prefs", "p", "--script", "s", "--dump-state", "d",
          "--screenshot-at", "1", "a.png", "--screenshot-at", "2", "b.png", "--headless", "--fps", "30"},
         "",
         {"--simulate plays matches of its own and does nothing with --prefs, --script, --dump-state, "
          "--screenshot-at, --fps"}},
    };
    // Several cases begin with the same option, so the failure message gives the last argument
    // too; the pair tells them apart.
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(r.notes, c.notes) << c.args[0] << " " << c.args.back();
    }
}

// The part that starts with "Scenes:" also fixes the line break, the indent of two spaces and the
// order of the names as passed in. Without names the heading has to go as well, rather than stand
// over an empty list.
TEST(CommandLine, UsageListsEveryOptionWithItsValuesThenTheSceneNames) {
    const std::string usage = usageText({"Menu", "GameWorld"});
    for (const char* part : {"--scene NAME", "--screenshot-at T FILE", "--window WxH", "--help, -h", "--version",
                             "Scenes:\n  Menu GameWorld\n"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << " in\n" << usage;
    EXPECT_EQ(usageText().find("Scenes:"), std::string::npos);
}

}  // namespace
}  // namespace discup
