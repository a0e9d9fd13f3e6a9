/*
 * Starts child processes that use the store's file as separate copies of the game would. One is
 * killed at a chosen file step by a counting layer between SQLite and the real files, others wait
 * at a pipe and are let go together, and another holds the write lock for a time. Each child ends
 * through _exit() or a signal, so none runs on into the parent's tests; pipes carry readiness and
 * counts back.
 */
#include "tests/support/StoreProcesses.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace discup::test {
namespace {

// A VFS in front of the default one that counts the file steps and kills the process at one.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
int stepsLeft = 0;  // 0: not counting
int stepsTaken = 0;

// Called before the real operation, so that the one it kills at is never done: with stepsLeft at
// 3, two go through and the third does not. SIGKILL cannot be caught, so nothing is tidied up on
// the way out.
void step() {
    if (stepsLeft == 0) return;
    ++stepsTaken;
    if (--stepsLeft == 0) ::kill(::getpid(), SIGKILL);
}

// SQLite allocates szOsFile bytes and passes their start as sqlite3_file*. base must therefore
// come first for the casts to hold, and the default VFS's own file object follows right behind
// this struct.
struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

int fileClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    step();
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) {
    step();
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

// Version 1: no shared memory and no memory map, which a store in rollback-journal mode never uses.
const sqlite3_io_methods kFileMethods = {1,           fileClose,      fileRead,   fileWrite,  fileTruncate,
                                         fileSync,    fileSize,       fileLock,   fileUnlock, fileReserved,
                                         fileControl, fileSectorSize, fileDevice, nullptr,    nullptr,
                                         nullptr,     nullptr,        nullptr,    nullptr};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, file->real(), flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours is set
    // exactly when the real one is.
    if (file->real()->pMethods) file->base.pMethods = &kFileMethods;
    return rc;
}
// Where a commit deletes the rollback journal, that delete is what makes it final: with a kill
// before it the journal stays, and the next reader undoes the transaction.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    step();
    return realVfs->xDelete(realVfs, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void installCountingVfs() {
    // Must be looked up before the registration below, after which the default would be this VFS
    // itself and each call would come back here.
    realVfs = sqlite3_vfs_find(nullptr);
    countingVfs = *realVfs;
    countingVfs.iVersion = 1;
    countingVfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
    countingVfs.pNext = nullptr;
    countingVfs.zName = "discup-counting";
    countingVfs.xOpen = vfsOpen;
    countingVfs.xDelete = vfsDelete;
    countingVfs.xAccess = vfsAccess;
    countingVfs.xFullPathname = vfsFullPathname;
    // The 1 makes it the default, so a store opened by path alone goes through it.
    sqlite3_vfs_register(&countingVfs, 1);
}

// Waits for a child; its exit code, or -1 when a signal ended it (killed says whether SIGKILL did).
int waitFor(pid_t child, bool& killed) {
    int status = 0;
    ::waitpid(child, &status, 0);
    killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int killAtEveryStep(const std::string& path, const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(bool killed)>& check) {
    for (int n = 1; n < 200; ++n) {
        prepare();
        int report[2];
        if (::pipe(report) != 0) {
            ADD_FAILURE() << "no pipe";
            return 0;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no fork";
            return 0;
        }
        if (child == 0) {
            ::close(report[0]);
            Log::setSink(nullptr);
            // Comes before the store opens, since a connection keeps the VFS it was opened with.
            // The parent never installs it, so prepare() and check() are not counted.
            installCountingVfs();
            PrefsStore store(path);
            Prefs::use(&store);
            // Counting starts after the opening, so only the steps of work() are numbered.
            stepsLeft = n;
            work();
            stepsLeft = 0;
            const int taken = stepsTaken;
            // The count goes through the pipe, as an exit status holds only 8 bits. A store that
            // is in memory counts as a failure, since its writes would not reach the file under
            // test.
            const bool wrote = ::write(report[1], &taken, sizeof taken) == sizeof taken;
            ::_exit(wrote && !store.inMemory() ? 0 : 1);
        }
        ::close(report[1]);
        int taken = 0;
        // The parent's write end is closed by now, so a killed child gives end of file here and
        // not an endless wait.
        const bool reported = ::read(report[0], &taken, sizeof taken) == sizeof taken;
        ::close(report[0]);
        bool killed = false;
        const int code = waitFor(child, killed);
        if (!killed && (code != 0 || !reported)) {
            ADD_FAILURE() << "the writer exited with " << code << " at step " << n;
            return 0;
        }
        {
            SCOPED_TRACE(killed ? "killed at file step " + std::to_string(n) : "not killed");
            check(killed);
        }
        // If work() makes 5 steps, runs 1 to 5 are killed; the sixth has one count left over, ends
        // by itself and reports 5.
        if (!killed) return taken;
    }
    ADD_FAILURE() << "the writer was still killed after 200 steps";
    return 0;
}

std::vector<int> runCopiesAtOnce(int copies, const std::function<int(int k, int& errors)>& body,
                                 const std::function<void(int k)>& ready) {
    int gate[2], readied[2];
    if (::pipe(gate) != 0 || ::pipe(readied) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<pid_t> children;
    for (int k = 0; k < copies; ++k) {
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no fork";
            break;
        }
        // The gate opens when its last write end closes, so each child first drops the copy it
        // inherited; otherwise the read below would never return.
        if (child == 0) {
            ::close(gate[1]);
            ::close(readied[0]);
            int errors = 0;
            Log::setSink([&errors](const std::string&) { ++errors; });
            if (ready) ready(k);
            if (::write(readied[1], "r", 1) != 1) ::_exit(100);
            char c;
            (void)::read(gate[0], &c, 1);  // all go on at once, when the gate closes
            ::_exit(body(k, errors));
        }
        children.push_back(child);
    }
    ::close(readied[1]);
    ::close(gate[0]);
    char c;
    for (std::size_t k = 0; k < children.size(); ++k)
        if (::read(readied[0], &c, 1) != 1) break;
    ::close(readied[0]);
    ::close(gate[1]);
    std::vector<int> statuses;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        statuses.push_back(status);
    }
    return statuses;
}

int holdWriteLock(const std::string& path, int ms) {
    int held[2];
    if (::pipe(held) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t holder = ::fork();
    if (holder < 0) {
        ADD_FAILURE() << "no fork";
        return -1;
    }
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once and not at the first write. Others can
        // still read, which lets several copies see the same old values.
        const char ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        if (::write(held[1], &ok, 1) != 1) ::_exit(1);
        sqlite3_sleep(ms);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    ::close(held[1]);
    char got = 'n';
    const bool read = ::read(held[0], &got, 1) == 1;
    ::close(held[0]);
    // The holder is reaped here, so that -1 leaves the caller nothing to wait for.
    if (!read || got != 'y') {
        ADD_FAILURE() << "the write lock was not taken";
        int status = 0;
        ::waitpid(holder, &status, 0);
        return -1;
    }
    return holder;
}

// Only clears the folder; the caller creates it. A test must be running to give its name, which
// together with the process id keeps parallel tests apart.
std::filesystem::path freshTestDir(const std::string& prefix) {
    const auto dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace discup::test
