/*
 * Exercises the preference store against real files in a fresh folder, so that what is checked is
 * what reached the disk. The fixture supplies the path and collects log lines, and several tests
 * end by requiring that none were logged. Persistence is checked by closing one store and opening
 * another on the same path, and durability by killing a writing process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/StoreProcesses.h"

namespace discup {
namespace {

namespace fs = std::filesystem;

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTestDir("discup-prefs");
        // Nothing in the fixture creates "sub", so tests that open this path directly also rely on
        // the store to make the folder.
        path = (dir / "sub" / "prefs.sqlite3").string();
        Log::setQuiet(true);
        Log::setSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Log::setSink(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
};

TEST_F(PrefsFile, ValuesSurviveReopenAndMissingKeysGiveDefaults) {
    {
        // The inner scope closes this store before the next one opens, so the later reads can't be
        // answered from its memory.
        PrefsStore s(path);
        EXPECT_EQ(s.getInt("PlayerMoney"), 0);
        EXPECT_EQ(s.getInt("Player2Flag", 1), 1);
        EXPECT_EQ(s.getString("_language", "en"), "en");
        s.setInt("PlayerMoney", 2147483647);
        s.setInt("torunamentLevel_WorldCup", -3);
        s.setString("_language", "fr");
        s.setInt("gone", 5);
        s.deleteKey("gone");
    }
    PrefsStore s(path);
    EXPECT_EQ(s.getInt("PlayerMoney"), 2147483647);
    EXPECT_EQ(s.getInt("torunamentLevel_WorldCup"), -3);
    EXPECT_EQ(s.getString("_language"), "fr");
    EXPECT_FALSE(s.hasKey("gone"));
    EXPECT_EQ(s.getInt("gone", 9), 9);
    EXPECT_TRUE(s.hasKey("PlayerMoney"));
    EXPECT_FALSE(s.hasKey("playermoney"));  // keys are case-sensitive
    EXPECT_TRUE(log.empty());
}

// A relative name that looks like a SQLite URI is still the file of that name.
TEST_F(PrefsFile, ANameThatLooksLikeAUriIsAFileOfThatName) {
    // The working directory belongs to the whole process, so it is put back before TearDown
    // removes the folder.
    const fs::path before = fs::current_path();
    fs::create_directories(dir);
    fs::current_path(dir);
    const std::string name = "file:prefs.sqlite3?mode=memory";
    {
        PrefsStore store(name);
        EXPECT_FALSE(store.inMemory());
        store.setInt("PlayerMoney", 40);
    }
    EXPECT_TRUE(fs::is_regular_file(dir / name));
    EXPECT_EQ(PrefsStore(name).getInt("PlayerMoney"), 40);
    fs::current_path(before);
}

TEST_F(PrefsFile, ReadingTheOtherTypeGivesTheDefault) {
    PrefsStore s(path);
    s.setInt("n", 4);
    s.setString("t", "12");
    EXPECT_EQ(s.getString("n", "none"), "none");
    EXPECT_EQ(s.getInt("t", -1), -1);
    s.setString("n", "now text");  // a write of the other type replaces the value
    EXPECT_EQ(s.getString("n"), "now text");
    EXPECT_EQ(s.getInt("n", 7), 7);
}

TEST_F(PrefsFile, KeysWithQuotesAreStoredAsTheyAre) {
    PrefsStore s(path);
    // Spliced into SQL text, the quote would end the literal and the rest would run as a
    // statement; "other" shows the table still works.
    const std::string key = "shopItem-1'; DROP TABLE prefs; --";
    s.setInt(key, 1);
    s.setInt("other", 2);
    EXPECT_EQ(s.getInt(key), 1);
    EXPECT_EQ(s.getInt("other"), 2);
}

TEST_F(PrefsFile, AnUpdateReadsTheIntAsGetIntDoesAndWritesOnlyAChange) {
    for (const char* where : {"file", ":memory:"}) {
        SCOPED_TRACE(where);
        PrefsStore s(std::string(where) == "file" ? path : where);
        auto add = [](int amount) { return [amount](int v) { return v + amount; }; };
        EXPECT_EQ(s.updateInt("PlayerWins", add(1)), 1);  // absent: from the default
        EXPECT_EQ(s.updateInt("PlayerWins", add(2)), 3);
        EXPECT_EQ(s.updateInt("torunamentLevel_WorldCup", add(1), 7), 8);
        s.setString("_language", "fr");
        // The text reads as 5 and add(0) returns 5, so nothing is written; a write would replace
        // "fr" with a number.
        EXPECT_EQ(s.updateInt("_language", add(0), 5), 5);  // text reads as the default; no change, no write
        EXPECT_EQ(s.getString("_language"), "fr");
        EXPECT_EQ(s.updateInt("gone", add(0)), 0);
        EXPECT_FALSE(s.hasKey("gone"));
        EXPECT_EQ(s.getInt("PlayerWins"), 3);
        s.deleteAll();
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefsFile, AWriterKilledMidRunLosesNoReturnedWrite) {
    fs::create_directories(fs::path(path).parent_path());
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    // The fork comes before either process opens a store, because a SQLite connection must not be
    // carried across one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        Log::setSink(nullptr);
        PrefsStore s(path);
        for (int i = 0;; ++i) {
            s.setInt("key" + std::to_string(i), i * 7);
            // The index is sent only after setInt returns, so each number the parent reads stands
            // for a finished write.
            if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipefd[1]);
    int last = -1, got = 0;
    while (last < 40 && ::read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    ::kill(child, SIGKILL);
    // Drain what the child reported before it died.
    while (::read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    ::close(pipefd[0]);
    // Waiting reaps the child and makes sure it is gone before the file is reopened.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GE(last, 40);
    PrefsStore s(path);
    // The default of -1 can't pass for a stored value: key0 holds 0 and key3 holds 21.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(s.getInt("key" + std::to_string(i), -1), i * 7) << "key" << i;
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace discup
