// Every kind of file the preference store may meet: what is logged, what the game reads, and that
// no committed value is lost in any file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/StoreProcesses.h"

namespace discup {
namespace {

namespace fs = std::filesystem;
using test::runCopiesAtOnce;

// A file that cannot be opened reads as an empty string, not as an error, so the callers check
// existence separately where it matters.
std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The stream is closed on return, so the bytes are there for the
// store that opens the file next.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Runs SQL on a file directly, as another program would.
void sql(const std::string& path, const std::string& statements) {
    // A failed assertion leaves only this function: the test is marked as failed, but its caller
    // carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed, and the database is closed before the
    // result is asserted, so a failing statement does not leave the file open or locked.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The player's progress that every case starts from, when it starts from a store.
void writeProgress(const std::string& path) {
    // The store is closed when this returns, so callers may cut, fork or lock the file afterwards.
    // Later checks count from these two figures, 250 and 3.
    PrefsStore s(path);
    s.setInt("PlayerMoney", 250);
    s.setInt("PlayerWins", 3);
}

// Any name containing ".corrupt-" counts, so a journal moved along with its store is listed too,
// and a list of one means that no journal was moved. Sorting is needed because a directory is
// listed in no fixed order.
std::vector<std::string> setAsideFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A small tmpfs, mounted for one test (needs root, as in CI and the set-up).
class Tmpfs {
public:
    // The size is a mount option such as "size=96k". A failed mount does not throw. The directory
    // is then an ordinary one, so the test has to ask mounted() before relying on the limit.
    Tmpfs(const fs::path& at, const char* size) : at_(at) {
        fs::create_directories(at);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, size) == 0;
    }
    // The lazy unmount works even if a file in it is still open. It runs when the test body ends,
    // before TearDown removes the directory, so a read-only mount does not get in the way there.
    ~Tmpfs() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Changes the existing mount in place, so files written before stay readable while writes, new
    // files and renames fail, for root too.
    bool remountReadOnly() { return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Gives a test its own empty directory and collects the log lines in memory, so that a test can
// count them and compare their text.
class PrefsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTestDir("discup-prefs-files");
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
        Log::setQuiet(true);
        Log::setSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        // Errors while cleaning up go into ec and do not throw.
        Log::setSink(nullptr);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string logText() const {
        std::string all;
        for (const auto& l : log) all += l + "\n";
        return all;
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
};

// What should become of the file: used in place, moved away for a fresh store, or left alone while
// the run goes on in memory. Refused differs from Memory in who reports it: the reason comes from
// refusal() and nothing is logged.
enum class Expect { File, SetAside, Memory, Refused };

// Each case makes a file, opens a store on it, reads, writes 400 and closes it, then looks at the
// log and the disk. The money expected is 250 if the stored value can be used and 0, the default,
// otherwise.
TEST_F(PrefsFiles, EachKindOfFileIsUsedSetAsideOrRefusedAndNoCommittedValueIsLost) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Expect expect;
        const char* logged;  // in the one error line (or the refusal); empty: nothing logged
        int money;           // "PlayerMoney" as the game reads it
    };
    const Case cases[] = {
        {"our store", writeProgress, Expect::File, "", 250},
        {"no file yet", [](const std::string&) {}, Expect::File, "", 0},
        {"empty file", [](const std::string& p) { writeBytes(p, ""); }, Expect::File, "", 0},
        {"text file", [](const std::string& p) { writeBytes(p, "PlayerMoney=250\n"); }, Expect::Refused,
         "is not a preference store (not an SQLite file)", 0},
        {"random bytes",
         [](const std::string& p) {
             std::string junk(3000, '\0');
             // A fixed formula gives the same bytes in every run. The first is 13, so the file
             // cannot pass for the start of an SQLite header.
             for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919u + 13u) % 251u);
             writeBytes(p, junk);
         },
         Expect::Refused, "(not an SQLite file)", 0},
        {"directory", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }, Expect::Refused,
         "is not a preference store (a directory)", 0},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, Expect::Refused,
         "(a device or other special file)", 0},
        {"view named prefs",
         [](const std::string& p) { sql(p, "CREATE VIEW prefs AS SELECT 'PlayerMoney' AS key, 250 AS value"); },
         Expect::Refused, "(it holds view prefs)", 0},
        {"table without unique key", [](const std::string& p) { sql(p, "CREATE TABLE prefs(key TEXT, value)"); },
         Expect::Refused, "(its prefs table has no unique key)", 0},
        {"prefs table of other columns", [](const std::string& p) { sql(p, "CREATE TABLE prefs(x INTEGER)"); },
         Expect::Refused, "(its prefs table has the columns x)", 0},
        {"STRICT prefs table",  // its first text value would be refused
         [](const std::string& p) {
             sql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) WITHOUT ROWID, STRICT");
         },
         Expect::Refused, "(its prefs table is STRICT)", 0},
        {"typed value column",  // an INTEGER column would turn the text "12" into 12
         [](const std::string& p) {
             sql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
         },
         Expect::Refused, "(its prefs table's value column has the type INTEGER)", 0},
        {"foreign database",
         [](const std::string& p) {
             // The file holds a proper prefs table with 250 in it, yet the extra table alone must
             // get it refused, so the game reads 0.
             writeProgress(p);
             sql(p, "CREATE TABLE scores(name TEXT, points INTEGER)");
         },
         Expect::Refused, "(it holds table scores)", 0},
        {"truncated store",
         [](const std::string& p) {
             writeProgress(p);
             PrefsStore s(p);
             // The fillers spread the store over several pages. Cutting the file in half then
             // keeps the header but loses pages it refers to.
             for (int i = 0; i < 400; ++i) s.setString("filler" + std::to_string(i), std::string(40, 'x'));
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         Expect::SetAside, "is damaged (", 0},
        {"damaged pages",
         [](const std::string& p) { writeBytes(p, std::string("SQLite format 3") + '\0' + std::string(4080, '\x7f')); },
         Expect::SetAside, "is damaged (", 0},
        {"damaged store in WAL mode",  // judged without a write: converting its journal mode would change it
         [](const std::string& p) {
             sql(p,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
                 "ROWID");
             // Closing the only connection has moved the log's content into the main file, so
             // these bytes hold the whole database.
             std::string bytes = readBytes(p);
             // Byte 18 of an SQLite header is the write version, where 2 means WAL. The damage
             // below starts after the 100 bytes of the header, so the file still says that it is
             // in WAL mode.
             ASSERT_EQ(bytes[18], 2);
             std::fill(bytes.begin() + 100, bytes.end(), '\x7f');
             writeBytes(p, bytes);
         },
         Expect::SetAside, "is damaged (", 0},
        {"short header", [](const std::string& p) { writeBytes(p, "SQLite for"); }, Expect::SetAside, "is damaged (",
         0},
        {"first byte of the header",  // SQLite itself would take it for an empty database
         [](const std::string& p) { writeBytes(p, "S"); }, Expect::SetAside,
         "is damaged (shorter than an SQLite header)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        // The link itself is examined, not its target. The "device" case therefore counts as
        // existing but not regular, and its endless target is not read below.
        const bool existed = fs::exists(fs::symlink_status(path));
        const bool regular = fs::is_regular_file(fs::symlink_status(path));
        const std::string before = regular ? readBytes(path) : "";
        // Some cases build their file with a PrefsStore, and lines from that must not count for
        // the store under test.
        log.clear();
        std::optional<PrefsStore> s;
        s.emplace(path, 300);
        EXPECT_EQ(s->getInt("PlayerMoney"), c.money);
        EXPECT_EQ(s->inMemory(), c.expect == Expect::Memory || c.expect == Expect::Refused);
        // The write must be readable in this run even when the store is in memory. Whether it
        // reached the disk is checked after closing.
        s->setInt("PlayerMoney", 400);  // a write of this run
        EXPECT_EQ(s->getInt("PlayerMoney"), 400);
        // Copied out because the store is destroyed next, so that the files are judged after it
        // has closed.
        const std::string refusal = s->refusal();
        s.reset();

        switch (c.expect) {
            case Expect::File:
                EXPECT_TRUE(log.empty()) << logText();
                // A new store reads from the disk, so 400 shows that the write was committed and
                // not just remembered.
                EXPECT_EQ(PrefsStore(path).getInt("PlayerMoney"), 400);
                break;
            case Expect::SetAside: {
                ASSERT_EQ(log.size(), 1u) << logText();
                // The one line must name the file and the damage here, and below the exact name
                // that the file was moved to.
                EXPECT_NE(log[0].find("[error] Preference store " + path + " " + c.logged), std::string::npos)
                    << log[0];
                const auto aside = setAsideFiles(dir);
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_NE(log[0].find("moved to " + aside[0] + " and starting with a fresh store"), std::string::npos);
                EXPECT_EQ(readBytes(aside[0]), before);  // kept byte for byte
                EXPECT_EQ(PrefsStore(path).getInt("PlayerMoney"), 400);
                break;
            }
            case Expect::Memory:
            case Expect::Refused:
                EXPECT_NE((c.expect == Expect::Refused ? refusal : logText()).find(c.logged), std::string::npos)
                    << refusal << logText();
                if (c.expect == Expect::Refused) {
                    EXPECT_TRUE(log.empty()) << logText();  // the caller reports it
                }
                EXPECT_TRUE(setAsideFiles(dir).empty());
                // A refusal must neither create nor remove anything at the path, and this holds
                // for directories and links, whose bytes are not compared.
                EXPECT_EQ(fs::exists(fs::symlink_status(path)), existed);
                if (regular) {
                    EXPECT_EQ(readBytes(path), before);  // untouched
                }
                break;
        }
    }
}

TEST_F(PrefsFiles, AHotJournalIsRolledBackBySqliteAndNeverDeletedOrSetAside) {
    writeProgress(path);
    // A writer killed in the middle of a big transaction leaves a hot journal and a half-written file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // With a cache of one page SQLite has to write changed pages into the database before the
        // commit. That is what leaves the file half changed and makes the journal necessary.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 0 WHERE key = 'PlayerMoney';", nullptr,
                     nullptr, nullptr);
        // At least 2000 * 200 = 400000 bytes of rows, far more than the cache holds, and the
        // process is killed before any commit.
        for (int i = 0; i < 2000; ++i) {
            const std::string row =
                "INSERT INTO prefs VALUES('half" + std::to_string(i) + "', '" + std::string(200, 'y') + "')";
            sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr);
        }
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checks the set-up itself: without a journal that has content there would be nothing to roll
    // back, and the checks below would prove little.
    ASSERT_TRUE(fs::exists(path + "-journal")) << "the killed writer left no journal";
    ASSERT_GT(fs::file_size(path + "-journal"), 0u);

    PrefsStore s(path);
    EXPECT_FALSE(s.inMemory());
    // 250 and not 0 shows that the uncommitted update was undone, and the missing half0 shows the
    // same for the inserted rows. The recovery is a normal opening, so nothing is logged.
    EXPECT_EQ(s.getInt("PlayerMoney"), 250);
    EXPECT_EQ(s.getInt("PlayerWins"), 3);
    EXPECT_FALSE(s.hasKey("half0"));
    EXPECT_TRUE(log.empty()) << logText();
    EXPECT_TRUE(setAsideFiles(dir).empty());
}

TEST_F(PrefsFiles, ADamagedFileIsSetAsideWithItsJournalAndNeverOverAnEarlierOne) {
    const std::string damaged = std::string("SQLite format 3") + '\0' + std::string(4080, '\x55');
    // Set-aside names carry the time in seconds. The test occupies the plain name and the one
    // ending in "-1", so the next free name for the same second ends in "-2".
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    // Files of earlier set-asides in this second (and the next, should the clock tick) stay as they are.
    for (const std::string& t : {stamp, std::to_string(std::stoll(stamp) + 1)}) {
        writeBytes(path + ".corrupt-" + t, "earlier " + t);
        writeBytes(path + ".corrupt-" + t + "-1", "earlier " + t + "-1");
    }
    writeBytes(path, damaged);
    // Not hot for SQLite (its first byte is 0), so only the set-aside moves it.
    writeBytes(path + "-journal", std::string(1, '\0') + "its journal");
    PrefsStore s(path);
    EXPECT_FALSE(s.inMemory());
    s.setInt("PlayerMoney", 100);

    ASSERT_EQ(log.size(), 1u) << logText();
    const auto aside = setAsideFiles(dir);
    std::string moved;
    // The moved file is found by its content, since the list also holds the earlier files and the
    // moved journal.
    for (const auto& a : aside)
        if (readBytes(a) == damaged) moved = a;
    ASSERT_FALSE(moved.empty()) << logText();
    EXPECT_NE(moved.find(".corrupt-" + stamp + "-2"), std::string::npos) << moved;
    // The journal takes the store's new name plus "-journal", so the two still belong together.
    // Left at the old path it would lie beside the fresh store.
    EXPECT_EQ(readBytes(moved + "-journal"), std::string(1, '\0') + "its journal");
    EXPECT_FALSE(fs::exists(path + "-journal"));
    for (const std::string& t : {stamp, std::to_string(std::stoll(stamp) + 1)}) {
        EXPECT_EQ(readBytes(path + ".corrupt-" + t), "earlier " + t);
        EXPECT_EQ(readBytes(path + ".corrupt-" + t + "-1"), "earlier " + t + "-1");
    }
    EXPECT_EQ(PrefsStore(path).getInt("PlayerMoney"), 100);
}

// Holds an exclusive lock on the file from another process for `ms` milliseconds.
pid_t lockFromAnotherProcess(const std::string& path, int ms, int readyFd) {
    // Only the parent returns from here. The child ends with _exit, so it runs none of the test's
    // clean-up or destructors that it inherited.
    const pid_t child = ::fork();
    if (child != 0) return child;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    // The byte is sent after the lock attempt, so once the parent has read 'y' the lock is held,
    // and it stays so for the next ms milliseconds.
    const char ready = rc == SQLITE_OK ? 'y' : 'n';
    if (::write(readyFd, &ready, 1) != 1) ::_exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
}

TEST_F(PrefsFiles, AStoreLockedByAnotherProcessIsWaitedForThenUsedInMemoryAndNeverSetAside) {
    writeProgress(path);
    // A lock of 300 ms is within the wait of 5000 ms, so the stored values are used. One of 2500
    // ms outlasts the wait of 200 ms, once while opening and once at the first read of a store
    // already open.
    struct Case {
        int lockMs;
        int timeoutMs;
        bool lockedAfterOpen;  // else locked before the store opens
        bool inMemory;
        const char* logged;
    } cases[] = {
        {300, 5000, false, false, ""},
        {2500, 200, false, true,
         " is busy (another process holds it locked): the run goes on in memory without the stored values, its "
         "changes are not kept and the file is left as it is"},
        {2500, 200, true, true,
         " is busy (another process holds it locked) when reading PlayerMoney: the run goes on in memory without the "
         "stored values, its changes are not kept and the file is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("locked " + std::to_string(c.lockMs) + " ms " + (c.lockedAfterOpen ? "after" : "before") +
                     " open, waiting " + std::to_string(c.timeoutMs) + " ms");
        // Read afresh for each case, because the case that gets the lock raises the stored count
        // from 3 to 4. The temporary store is closed again before the fork.
        const int wins = PrefsStore(path).getInt("PlayerWins");
        log.clear();
        std::optional<PrefsStore> s;
        // Here the store is open across the fork. The child does not use it and leaves through
        // _exit, so its copy is not closed there.
        if (c.lockedAfterOpen) s.emplace(path, c.timeoutMs);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = lockFromAnotherProcess(path, c.lockMs, ready[1]);
        char got = 0;
        ASSERT_EQ(::read(ready[0], &got, 1), 1);
        ASSERT_EQ(got, 'y');
        if (!s) s.emplace(path, c.timeoutMs);
        // Read while the lock is held: a default read here must never be written back to the file.
        const int money = s->getInt("PlayerMoney");
        EXPECT_EQ(s->inMemory(), c.inMemory);
        EXPECT_EQ(money, c.inMemory ? 0 : 250);
        // In memory this makes 0 + 100 = 100. The file must still say 250 afterwards, whereas the
        // case that waited stores 350.
        s->setInt("PlayerMoney", money + 100);
        s->setInt("PlayerWins", wins + 1);
        s.reset();
        if (c.inMemory) {
            ASSERT_EQ(log.size(), 1u) << logText();
            EXPECT_EQ(log[0], "[error] Preference store " + path + c.logged);
        } else {
            EXPECT_TRUE(log.empty()) << logText();
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_TRUE(setAsideFiles(dir).empty());
        // The child has been waited for, so its lock is gone and this store reads what is really
        // in the file.
        PrefsStore after(path);
        EXPECT_EQ(after.getInt("PlayerMoney"), c.inMemory ? 250 : 350);
        EXPECT_EQ(after.getInt("PlayerWins"), c.inMemory ? wins : wins + 1);
        // Puts the money back to 250 for the next case, which expects that figure.
        if (!c.inMemory) after.setInt("PlayerMoney", 250);
    }
}

// Every copy writes 25 keys of its own, so none can overwrite another's and a missing one is a
// lost commit. With 8 copies that makes 200 keys.
TEST_F(PrefsFiles, CopiesOfTheGameOnOneStoreKeepEveryCommittedValue) {
    for (int copies : {2, 8}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeProgress(path);
        const std::vector<int> statuses = runCopiesAtOnce(copies, [&](int k, int& errors) {
            PrefsStore s(path);
            for (int i = 0; i < 25; ++i) s.setInt("copy" + std::to_string(k) + "-" + std::to_string(i), i);
            s.setInt("PlayerMoney", s.getInt("PlayerMoney"));  // a read and write-back of the wallet
            // Becomes the exit status: the errors counted, plus 100 if the store fell back to
            // memory, so 0 means a clean run on the file.
            return errors + (s.inMemory() ? 100 : 0);
        });
        for (int status : statuses)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy exit " << WEXITSTATUS(status);
        EXPECT_TRUE(setAsideFiles(dir).empty());
        // The default of -1 below tells a lost key from one whose stored value is 0.
        PrefsStore s(path);
        EXPECT_EQ(s.getInt("PlayerMoney"), 250);
        EXPECT_EQ(s.getInt("PlayerWins"), 3);
        for (int k = 0; k < copies; ++k)
            for (int i = 0; i < 25; ++i)
                ASSERT_EQ(s.getInt("copy" + std::to_string(k) + "-" + std::to_string(i), -1), i) << k << " " << i;
    }
}

// All copies may find the damage at about the same time, but one of them must move the file and
// the others must take up the fresh store. A copy that judged the file before the move and renamed
// after it would carry off the fresh one.
TEST_F(PrefsFiles, CopiesOfTheGameOnADamagedStoreSetItAsideOnceAndAllUseTheFreshOne) {
    constexpr int copies = 8;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeProgress(path);
        {
            PrefsStore s(path);
            for (int i = 0; i < 400; ++i) s.setString("filler" + std::to_string(i), std::string(40, 'x'));
        }
        fs::resize_file(path, fs::file_size(path) / 2);
        // Kept so that the file set aside can be shown to be the damaged one, not a fresh store
        // moved by a later copy.
        const std::string damaged = readBytes(path);
        const std::vector<int> statuses = runCopiesAtOnce(copies, [&](int k, int& errors) {
            PrefsStore s(path);
            s.setInt("copy" + std::to_string(k), k);
            return errors + (s.inMemory() ? 100 : 0);
        });
        int errors = 0;
        for (int status : statuses) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_LT(WEXITSTATUS(status), 100) << "a copy went on in memory";
            // The remainder takes the 100 for memory off again and leaves the number of errors,
            // which must add up to 1 over the eight copies.
            errors += WEXITSTATUS(status) % 100;
        }
        EXPECT_EQ(errors, 1) << "one line, from the copy that set the file aside";
        const auto aside = setAsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u) << "the fresh store's journal went with the damaged file";
        EXPECT_EQ(readBytes(aside[0]), damaged);
        PrefsStore s(path);
        EXPECT_FALSE(s.inMemory());
        for (int k = 0; k < copies; ++k) EXPECT_EQ(s.getInt("copy" + std::to_string(k), -1), k) << k;
    }
}

// Three pipes set the order: held says that the lock is taken, ready that a copy has opened its
// store, and release lets the holder commit.
TEST_F(PrefsFiles, CopiesAddingToOneCountAtOnceKeepEveryAddition) {
    writeProgress(path);
    // This process holds the write lock until every copy has opened the store and begun adding, so
    // that all of them read the count while it is held: a read and a later write-back would lose
    // all but one copy's first addition.
    int held[2], release[2], ready[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();  // a process of its own: SQLite's locks must not cross a fork
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // An immediate transaction blocks other writers but lets them read, so the copies can open
        // the store and see the old count while it is held.
        const char ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        if (::write(held[1], &ok, 1) != 1) ::_exit(1);
        // The read blocks until the parent writes its byte, which keeps the lock for as long as
        // the copies need.
        char c;
        (void)::read(release[0], &c, 1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(held[0], &got, 1), 1);
    ASSERT_EQ(got, 'y');
    constexpr int copies = 8, additions = 10;
    std::vector<pid_t> children;
    for (int k = 0; k < copies; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int errors = 0;
            // Replaces the inherited sink, which would fill this process's own copy of the log,
            // unseen by the parent. A line counted here shows up in the exit status.
            Log::setSink([&errors](const std::string&) { ++errors; });
            PrefsStore s(path);
            if (::write(ready[1], "r", 1) != 1) ::_exit(1);
            for (int i = 0; i < additions; ++i) {
                // Passing a function lets the store read the current count and write the new one
                // as one step. With getInt and setInt, two copies could both read 3 and both write
                // 4.
                s.updateInt("PlayerWins", [](int wins) { return wins + 1; });
                s.updateInt("PlayerMoney", [](int coins) { return coins + 200; });
            }
            ::_exit(errors + (s.inMemory() ? 100 : 0));
        }
        children.push_back(child);
    }
    ::close(ready[1]);
    // One byte comes from each copy, so after eight reads every store is open and the holder may
    // soon let go.
    for (int k = 0; k < copies; ++k) ASSERT_EQ(::read(ready[0], &got, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the copies reach their first addition
    ASSERT_EQ(::write(release[1], "r", 1), 1);
    // The holder is waited for and checked along with the copies, as it also ends with 0.
    children.push_back(holder);
    for (int fd : {held[0], held[1], release[0], release[1], ready[0]}) ::close(fd);
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy exit " << WEXITSTATUS(status);
    }
    PrefsStore s(path);
    // Eight copies adding ten times make 80 additions: 3 + 80 = 83 wins, and 250 + 80 * 200 =
    // 16250 coins.
    EXPECT_EQ(s.getInt("PlayerWins"), 3 + copies * additions);
    EXPECT_EQ(s.getInt("PlayerMoney"), 250 + copies * additions * 200);
}

TEST_F(PrefsFiles, ReadOnlyFilesAndDirectoriesAreReadAndNeverWritten) {
    const fs::path mountPoint = dir / "ro";
    const std::string roPath = (mountPoint / "prefs.sqlite3").string();
    const bool root = ::geteuid() == 0;
    std::optional<Tmpfs> tmpfs;
    if (root) {
        // Permission bits do not stop root: a read-only mount does.
        tmpfs.emplace(mountPoint, "size=1m");
        if (!tmpfs->mounted()) {
            // On CI a skipped test would go unnoticed, so a mount that fails for root there is a
            // failure, while elsewhere it is a skip.
            if (std::getenv("CI") && ::geteuid() == 0) FAIL() << "CI runs as root and must be able to mount a tmpfs";
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
    } else {
        fs::create_directories(mountPoint);
    }
    // Both files have to be written before the mount or the permissions become read-only.
    writeProgress(roPath);
    const std::string damagedPath = (mountPoint / "damaged.sqlite3").string();
    const std::string damaged = std::string("SQLite format 3") + '\0' + std::string(4080, '\x33');
    writeBytes(damagedPath, damaged);
    struct Case {
        const char* name;
        fs::perms filePerms;
        fs::perms dirPerms;
        const char* logged;
    };
    // In the added directory case the file itself may be written but SQLite cannot create its
    // journal beside it, so the trouble shows at the first write. Root runs just the first case,
    // with the mount in place of the permission bits.
    std::vector<Case> cases = {{"read-only file", fs::perms::owner_read, fs::perms::owner_all, "is read-only"}};
    if (!root)
        cases.push_back({"read-only directory", fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_read | fs::perms::owner_exec, "when writing PlayerMoney"});
    if (root) {
        ASSERT_TRUE(tmpfs->remountReadOnly());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!root) {
            fs::permissions(roPath, c.filePerms);
            fs::permissions(mountPoint, c.dirPerms);
        }
        const std::string before = readBytes(roPath);
        log.clear();
        {
            PrefsStore s(roPath, 300);
            EXPECT_EQ(s.getInt("PlayerMoney"), 250);  // the player still sees the progress
            s.setInt("PlayerMoney", 350);
            EXPECT_EQ(s.getInt("PlayerMoney"), 350);
            // Asked after the write, because in the directory case the store may go over to memory
            // only then.
            EXPECT_TRUE(s.inMemory());
        }
        ASSERT_EQ(log.size(), 1u) << logText();
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("the run goes on in memory, its changes are not kept"), std::string::npos) << log[0];
        EXPECT_EQ(readBytes(roPath), before);
        if (!root) fs::permissions(mountPoint, fs::perms::owner_all);
    }

    // A damaged file that cannot be moved aside: the failed rename is reported, nothing moves.
    if (!root) fs::permissions(mountPoint, fs::perms::owner_read | fs::perms::owner_exec);
    log.clear();
    {
        PrefsStore s(damagedPath, 300);
        EXPECT_TRUE(s.inMemory());
        s.setInt("PlayerMoney", 5);
        EXPECT_EQ(s.getInt("PlayerMoney"), 5);
    }
    ASSERT_EQ(log.size(), 1u) << logText();
    EXPECT_NE(log[0].find("[error] Preference store " + damagedPath + " is damaged ("), std::string::npos) << log[0];
    // The message names the intended target, whose time stamp is not known here, so the match
    // stops before it.
    EXPECT_NE(log[0].find(") and cannot be moved to " + damagedPath + ".corrupt-"), std::string::npos) << log[0];
    EXPECT_EQ(readBytes(damagedPath), damaged);
    EXPECT_TRUE(setAsideFiles(mountPoint).empty());
    // Without write permission on its directory, TearDown could not delete the files in it.
    if (!root) fs::permissions(mountPoint, fs::perms::owner_all);
}

TEST_F(PrefsFiles, AFullDiskMovesTheRunToMemoryAndLeavesTheFileAsItWas) {
    const fs::path mountPoint = dir / "small";
    Tmpfs tmpfs(mountPoint, "size=96k");
    if (!tmpfs.mounted()) {
        if (std::getenv("CI") && ::geteuid() == 0) FAIL() << "CI runs as root and must be able to mount a tmpfs";
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    const std::string smallPath = (mountPoint / "prefs.sqlite3").string();
    // The store is made while there is room, so what fails later is growing it, not creating it.
    writeProgress(smallPath);
    {  // fill the disk
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Flushing after each block makes a full disk show at once. The loop ends at the first
        // block that does not fit.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    const std::string before = readBytes(smallPath);
    {
        PrefsStore s(smallPath, 300);
        EXPECT_EQ(s.getInt("PlayerMoney"), 250);
        // 50 * 2000 = 100000 bytes, more than the whole mount of 96 * 1024 = 98304, so they cannot
        // all be stored even apart from the filler.
        for (int i = 0; i < 50; ++i) s.setString("big" + std::to_string(i), std::string(2000, 'b'));
        s.setInt("PlayerMoney", 350);
        EXPECT_TRUE(s.inMemory());
        EXPECT_EQ(s.getInt("PlayerMoney"), 350);
        // Read after the move to memory: values stored earlier must still be there, although this
        // run did not touch this one.
        EXPECT_EQ(s.getInt("PlayerWins"), 3);
    }
    ASSERT_EQ(log.size(), 1u) << logText();
    EXPECT_NE(log[0].find("cannot be written (disk full) when writing big"), std::string::npos) << log[0];
    // The failed write must be rolled back without a trace, so the file is the same byte for byte
    // and holds none of the big values.
    EXPECT_EQ(readBytes(smallPath), before);
    // Makes room again, so that the last store opens under normal conditions and reads what the
    // file kept.
    fs::remove(mountPoint / "filler");
    PrefsStore after(smallPath);
    EXPECT_EQ(after.getInt("PlayerMoney"), 250);
    EXPECT_EQ(after.getInt("PlayerWins"), 3);
}

// The store keeps its read statements from one read to the next: no read may leave the file locked
// (another program takes it at once, with no wait), and each read sees what was written since.
TEST_F(PrefsFiles, ReadsLeaveTheFileUnlockedAndSeeWhatAnotherProgramWroteSince) {
    writeProgress(path);
    PrefsStore s(path);
    // The first round makes the statements and the second uses them again, after the other program
    // has changed 250 to 7.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(s.getInt("PlayerMoney"), round == 0 ? 250 : 7);
        EXPECT_EQ(s.getString("PlayerMoney", "none"), "none");  // an int read as text
        EXPECT_TRUE(s.hasKey("PlayerWins"));
        EXPECT_FALSE(s.hasKey("Nothing"));
        // The connection in sql() sets no wait time, so a read lock left by the store would make
        // BEGIN EXCLUSIVE fail at once, and with it the test.
        sql(path, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 7 WHERE key = 'PlayerMoney'; COMMIT");
    }
    EXPECT_FALSE(s.inMemory());
}

TEST_F(PrefsFiles, IntegersOutsideInt32ReadAsTheNearestInt32) {
    writeProgress(path);
    // Written through SQL, because setInt takes an int and could not store such values.
    sql(path,
        "INSERT OR REPLACE INTO prefs VALUES('big', 9000000000), ('small', -9000000000), ('edge', 2147483648), "
        "('PlayerMoney', 4294967396)");
    PrefsStore s(path);
    // Too large gives 2147483647 and too small gives -2147483648, and "edge" is just one above the
    // largest. 4294967396 is 2^32 + 100, so keeping its low 32 bits would turn a fortune into 100
    // coins.
    EXPECT_EQ(s.getInt("big"), 2147483647);
    EXPECT_EQ(s.getInt("small"), -2147483647 - 1);
    EXPECT_EQ(s.getInt("edge"), 2147483647);
    EXPECT_EQ(s.getInt("PlayerMoney"), 2147483647);  // never 100, the wrapped value
}

}  // namespace
}  // namespace discup
