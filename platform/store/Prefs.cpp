#include "platform/store/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace discup {
namespace {

PrefsStore*& current() {
    static PrefsStore* s = nullptr;
    return s;
}

// A statement that finalizes itself, or one kept by the store that is reset for its next use
// (which ends its read, as finalizing would).
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
        if (rc_ != SQLITE_OK) stmt_ = nullptr;
    }
    struct Kept {};
    Statement(sqlite3_stmt* kept, Kept) : stmt_(kept), owned_(false) {}
    ~Statement() {
        if (owned_) {
            sqlite3_finalize(stmt_);
        } else {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    int prepareResult() const { return rc_; }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    std::string text(int column) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    bool owned_ = true;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// The first 16 bytes of every SQLite file, the terminating NUL included.
constexpr char kHeader[] = "SQLite format 3";
static_assert(sizeof kHeader == 16);

int primary(int rc) { return rc & 0xff; }
// What a statement's step returns once it has taken a good result (no SQLite code is negative).
constexpr int kTaken = -1;
bool isDamage(int rc) { return primary(rc) == SQLITE_NOTADB || primary(rc) == SQLITE_CORRUPT; }
bool isBusy(int rc) { return primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED; }

// What a failed call means, as the rest of a log line after the store's path.
std::string describe(sqlite3* db, int rc) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (primary(rc)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "is busy (another process holds it locked)";
        case SQLITE_FULL:
            return "cannot be written (disk full)";
        case SQLITE_READONLY:
            return "is read-only (" + msg + ")";
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "cannot be opened (" + msg + ")";
        case SQLITE_IOERR:
            return "cannot be read or written (I/O error: " + msg + ")";
        default:
            return "cannot be used (" + msg + ")";
    }
}

using Deadline = std::chrono::steady_clock::time_point;
Deadline after(int ms) { return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); }

// Steps a write, retrying while the file is busy, until the deadline has passed. (SQLite's busy
// handler is not called in every busy case.)
int stepRetryingBusy(sqlite3_stmt* stmt, Deadline deadline) {
    int rc = sqlite3_step(stmt);
    while (primary(rc) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        sqlite3_reset(stmt);
        sqlite3_sleep(20);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

// Renames from → to, failing with EEXIST instead of replacing a file at `to`.
int moveNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // Without renameat2: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    if (::unlink(from.c_str()) != 0) {
        const int e = errno;
        ::unlink(to.c_str());
        errno = e;
        return -1;
    }
    return 0;
}

// The int in a row's first column, clamped to int32; def without a row or when it holds text.
int intValue(const Statement* row, int def) {
    if (!row || sqlite3_column_type(row->get(), 0) != SQLITE_INTEGER) return def;
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(row->get(), 0), INT32_MIN, INT32_MAX));
}

// The text in a row's first column; def without a row or when it holds a number.
std::string textValue(const Statement* row, const std::string& def) {
    if (!row || sqlite3_column_type(row->get(), 0) != SQLITE_TEXT) return def;
    return row->text(0);
}

// The statements on one key, the same for the store and its transactions (a read's statement is
// kept by the store under its text's address).
constexpr const char* kSelectValue = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSelectKey = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kPutValue = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";

bool copyValues(sqlite3* from, sqlite3* to) {
    Statement read(from, "SELECT key, value FROM prefs");
    Statement insert(to, kPutValue);
    if (!read || !insert) return false;
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        sqlite3_bind_value(insert.get(), 1, sqlite3_column_value(read.get(), 0));
        sqlite3_bind_value(insert.get(), 2, sqlite3_column_value(read.get(), 1));
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
        sqlite3_reset(insert.get());
    }
    return rc == SQLITE_DONE;
}

}  // namespace

std::string defaultPrefsPath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / "discup" / "prefs.sqlite3").string();
}

PrefsStore::PrefsStore(const std::string& path, int busyTimeoutMs) : path_(path), busyTimeoutMs_(busyTimeoutMs) {
    Outcome o = open();
    // Set aside at most once: a fresh file that is damaged again is not moved a second time.
    if (o.verdict == Verdict::Damaged) {
        if (!setAside(o.why)) return;
        o = open();
    }
    switch (o.verdict) {
        case Verdict::Usable:
            return;
        case Verdict::Foreign:
            refusal_ = path_ + " is not a preference store (" + o.why + ")";
            runInMemory("", false);
            return;
        case Verdict::Damaged:
            runInMemory("is damaged (" + o.why + ")", false);
            return;
        case Verdict::Unavailable:
            runInMemory(o.why, o.readable);
            return;
    }
}

PrefsStore::~PrefsStore() { close(); }

void PrefsStore::close() {
    for (auto& kept : keptReads_) sqlite3_finalize(kept.second);
    keptReads_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

PrefsStore::Outcome PrefsStore::inspectFile() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return errno == ENOENT
                   ? Outcome{Verdict::Usable, {}}
                   : Outcome{Verdict::Unavailable, std::string("cannot be opened (") + std::strerror(errno) + ")"};
    if (S_ISDIR(st.st_mode)) return {Verdict::Foreign, "a directory"};
    if (!S_ISREG(st.st_mode)) return {Verdict::Foreign, "a device or other special file"};
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {Verdict::Unavailable, std::string("cannot be opened (") + std::strerror(errno) + ")"};
    char head[sizeof kHeader];
    const ssize_t n = ::read(fd, head, sizeof head);
    const int readError = errno;
    ::close(fd);
    if (n < 0) return {Verdict::Unavailable, std::string("cannot be read (") + std::strerror(readError) + ")"};
    // An empty file is an empty database. One shorter than the header that begins like it is a store
    // cut short; SQLite would take a 1-byte one for an empty database and write over it.
    if (n > 0 && std::memcmp(head, kHeader, static_cast<std::size_t>(n)) != 0)
        return {Verdict::Foreign, "not an SQLite file"};
    if (n > 0 && n < static_cast<ssize_t>(sizeof head)) return {Verdict::Damaged, "shorter than an SQLite header"};
    return {Verdict::Usable, {}};
}

PrefsStore::Outcome PrefsStore::failed(int rc) const {
    if (isDamage(rc)) return {Verdict::Damaged, sqlite3_errmsg(db_)};
    return {Verdict::Unavailable, describe(db_, rc), !isBusy(rc)};
}

// A file is judged under a shared lock on it, and a copy that sets a damaged file aside takes the
// exclusive lock (setAside), so the file moves only once no copy has it open in SQLite: SQLite finds
// a journal by the file's name, and a copy still holding the moved file would take the journal of a
// fresh store at that name for its own and roll it back into the moved file.
PrefsStore::Outcome PrefsStore::open() {
    close();
    if (path_ == ":memory:") {
        inMemory_ = true;
        sqlite3_open(":memory:", &db_);
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        return {Verdict::Usable, {}};
    }
    const int lock = lockForJudging();
    Outcome o = judge();
    if (o.verdict == Verdict::Damaged) close();
    if (lock >= 0) ::close(lock);
    return o;
}

// The shared lock on the regular file now at the path, and its inode in inode_; -1 without a file
// to lock (none yet, or one that inspectFile reports).
int PrefsStore::lockForJudging() {
    {
        struct stat st {};
        inode_ = ::stat(path_.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat atPath {};
        if (::stat(path_.c_str(), &atPath) != 0 || !S_ISREG(atPath.st_mode)) return -1;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return -1;
        ::flock(fd, LOCK_SH);
        struct stat held {};
        const bool same = ::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &atPath) == 0 &&
                          held.st_ino == atPath.st_ino && held.st_dev == atPath.st_dev;
        if (same) {
            inode_ = static_cast<unsigned long long>(held.st_ino);
            return fd;
        }
        ::close(fd);  // set aside while this copy waited: lock what took its place
    }
    return -1;
}

PrefsStore::Outcome PrefsStore::judge() {
    if (Outcome file = inspectFile(); file.verdict != Verdict::Usable) return file;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    // SQLite takes a name that starts with "file:" for a URI ("file:p?mode=memory" would be no file
    // at all): the store is the file of that name, the one every other step here looks at.
    const std::string file = path_.starts_with("file:") ? "./" + path_ : path_;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // Judged by reading only: a file set aside or refused keeps every byte. (A hot journal left by
    // a killed writer is rolled back by SQLite on the first read, as it must be.)
    {
        Statement check(db_, "PRAGMA quick_check");
        rc = check ? sqlite3_step(check.get()) : check.prepareResult();
        if (rc != SQLITE_ROW) return failed(rc);
        if (const std::string verdict = check.text(0); verdict != "ok")
            return {Verdict::Damaged, "integrity check: " + verdict};
    }
    bool empty = false;
    if (Outcome shape = checkShape(empty); shape.verdict != Verdict::Usable) return shape;
    if (sqlite3_db_readonly(db_, "main") == 1) return {Verdict::Unavailable, "is read-only"};
    // The rollback journal with full sync makes every committed write survive a crash or power cut.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && empty) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return {Verdict::Usable, {}};
}

// Our store holds the one table prefs with a unique key on `key`; an empty database (empty set)
// becomes one. Anything else belongs to someone else and is never written into.
PrefsStore::Outcome PrefsStore::checkShape(bool& empty) {
    std::string others;
    bool table = false;
    {
        Statement list(db_, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (!list) return failed(list.prepareResult());
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            const std::string type = list.text(0), name = list.text(1);
            if (type == "table" && name == "prefs")
                table = true;
            else
                others += (others.empty() ? "" : ", ") + type + " " + name;
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }
    if (!others.empty()) return {Verdict::Foreign, "it holds " + others};
    empty = !table;
    if (empty) return {Verdict::Usable, {}};
    Statement columns(
        db_, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY name)");
    if (!columns || sqlite3_step(columns.get()) != SQLITE_ROW) return failed(columns.prepareResult());
    if (columns.text(0) != "key,value") return {Verdict::Foreign, "its prefs table has the columns " + columns.text(0)};
    // A STRICT table, or a value column with a declared type, would refuse or convert one of the
    // two kinds of value the game writes there.
    Statement typing(db_,
                     "SELECT (SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'), "
                     "(SELECT type FROM pragma_table_info('prefs') WHERE name = 'value')");
    if (!typing || sqlite3_step(typing.get()) != SQLITE_ROW) return failed(typing.prepareResult());
    if (sqlite3_column_int(typing.get(), 0) != 0) return {Verdict::Foreign, "its prefs table is STRICT"};
    if (!typing.text(1).empty())
        return {Verdict::Foreign, "its prefs table's value column has the type " + typing.text(1)};
    Statement unique(db_,
                     "SELECT count(*) FROM pragma_index_list('prefs') AS il WHERE il.\"unique\" = 1 AND il.partial = 0 "
                     "AND (SELECT group_concat(name) FROM pragma_index_info(il.name)) = 'key'");
    if (!unique || sqlite3_step(unique.get()) != SQLITE_ROW) return failed(unique.prepareResult());
    if (sqlite3_column_int(unique.get(), 0) == 0) return {Verdict::Foreign, "its prefs table has no unique key"};
    return {Verdict::Usable, {}};
}

// Moves the damaged file and its journal files to the first free "<file>.corrupt-<time>[-N]".
// Copies of the game that find the same damaged file take turns through the exclusive lock on that
// file, which also waits for every copy still judging it, and only the file that was judged is moved. While the holder
// of the lock sees that file at the path, no fresh store can be begun there, so every journal beside it is its own: the
// journals move first and the file last, and a journal that a fresh store begins afterwards is never touched. Returns
// false when the run went on in memory instead.
bool PrefsStore::setAside(const std::string& why) {
    close();
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;  // another copy has moved it already
        runInMemory("is damaged (" + why + ") and cannot be moved aside (" + std::strerror(errno) + ")", false);
        return false;
    }
    ::flock(fd, LOCK_EX);
    struct stat held {
    }, atPath{};
    const bool same = ::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &atPath) == 0 && held.st_ino == atPath.st_ino &&
                      held.st_dev == atPath.st_dev && static_cast<unsigned long long>(held.st_ino) == inode_;
    if (!same) {  // another copy moved it and perhaps made a fresh store: use that one
        ::close(fd);
        return true;
    }
    constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};
    auto exists = [](const std::string& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0;
    };
    const std::string base = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside;
    for (int n = 0; n < 1000; ++n) {
        aside = n == 0 ? base : base + "-" + std::to_string(n);
        bool free = !exists(aside);
        for (const char* suffix : kJournals) free = free && !exists(aside + suffix);
        if (free) break;
    }
    std::vector<const char*> moved;
    auto fail = [&](const std::string& whatFailed) {
        const std::string reason = std::strerror(errno);
        for (const char* suffix : moved) moveNoReplace(aside + suffix, path_ + suffix);  // back beside their file
        ::close(fd);
        runInMemory("is damaged (" + why + ") and " + whatFailed + " (" + reason + ")", false);
        return false;
    };
    // A journal belongs to its file: it goes with it, never deleted, never left for a fresh store.
    for (const char* suffix : kJournals) {
        if (!exists(path_ + suffix)) continue;
        if (moveNoReplace(path_ + suffix, aside + suffix) != 0)
            return fail(std::string("its ") + suffix + " file cannot be moved to " + aside + suffix);
        moved.push_back(suffix);
    }
    if (moveNoReplace(path_, aside) != 0) return fail("cannot be moved to " + aside);
    ::close(fd);
    Log::error("Preference store " + path_ + " is damaged (" + why + "); moved to " + aside +
               " and starting with a fresh store");
    return true;
}

void PrefsStore::runInMemory(const std::string& why, bool keepValues) {
    sqlite3* memory = nullptr;
    sqlite3_open(":memory:", &memory);
    sqlite3_exec(memory, kSchema, nullptr, nullptr, nullptr);
    const bool kept = keepValues && db_ && copyValues(db_, memory);
    close();
    db_ = memory;
    inMemory_ = true;
    if (why.empty()) return;
    Log::error("Preference store " + path_ + " " + why + ": the run goes on in memory" +
               (kept ? "" : " without the stored values") + ", its changes are not kept and the file is left as it is");
}

namespace {
std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void PrefsStore::setCommitListener(std::function<void()> listener) { commitListener() = std::move(listener); }

template <class Body>
void PrefsStore::run(Access access, const std::string& what, Body&& body) {
    const char* doing = access == Access::Writing ? "writing" : "reading";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rc = body();
        if (rc == kTaken) {
            if (!inMemory_ && access == Access::Writing && commitListener()) commitListener()();
            return;
        }
        const std::string why = describe(db_, rc);
        const bool busy = isBusy(rc);
        const std::string message = sqlite3_errmsg(db_);
        if (db_ && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (inMemory_) {
            Log::error(std::string("Preference store in memory failed ") + doing + " " + what + ": " + message);
            return;
        }
        // A default read now could be written back later over the stored value: reads move too.
        // Copying the values from a file still busy would only wait out the timeout again.
        runInMemory(why + " when " + doing + " " + what, !busy);
    }
}

template <class Bind>
void PrefsStore::write(const char* sql, const std::string& what, Bind&& bind) {
    run(Access::Writing, what, [&] {
        Statement st(db_, sql);
        if (!st) return st.prepareResult();
        bind(st);
        const int rc = stepRetryingBusy(st.get(), after(busyTimeoutMs_));
        return rc == SQLITE_DONE ? kTaken : rc;
    });
}

sqlite3_stmt*& PrefsStore::keptRead(const char* sql) {
    for (auto& kept : keptReads_)
        if (kept.first == sql) return kept.second;
    return keptReads_.emplace_back(sql, nullptr).second;
}

template <class Take>
void PrefsStore::read(const char* sql, const std::string& key, Take&& take) {
    run(Access::Reading, key, [&] {
        if (!db_) return SQLITE_MISUSE;
        sqlite3_stmt*& kept = keptRead(sql);
        if (!kept) {
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(kept);
                kept = nullptr;
                return rc;
            }
        }
        Statement st(kept, Statement::Kept{});
        st.bindText(1, key);
        const int rc = sqlite3_step(st.get());  // a busy file is waited for by the busy handler
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
        take(rc == SQLITE_ROW ? &st : nullptr);
        return kTaken;
    });
}

int PrefsStore::getInt(const std::string& key, int def) {
    int value = def;
    read(kSelectValue, key, [&](Statement* st) { value = intValue(st, def); });
    return value;
}

int PrefsStore::updateInt(const std::string& key, const std::function<int(int)>& change, int def) {
    int stored = def;
    transact(key, [&](PrefsTransaction& t) {
        const int read = t.getInt(key, def);
        stored = change(read);
        if (stored != read) t.setInt(key, stored);
    });
    return stored;
}

// BEGIN IMMEDIATE takes the write lock before the first read, so no other copy writes between the
// group's reads and its writes, and two copies never both hold a read lock while each waits to write.
void PrefsStore::transact(const std::string& what, const std::function<void(PrefsTransaction&)>& group) {
    DISCUP_ASSERT(!db_ || sqlite3_get_autocommit(db_) != 0, "a store transaction begun inside another");
    run(Access::Writing, what, [&] {
        const Deadline deadline = after(busyTimeoutMs_);
        {
            Statement begin(db_, "BEGIN IMMEDIATE");
            const int rc = begin ? stepRetryingBusy(begin.get(), deadline) : begin.prepareResult();
            if (rc != SQLITE_DONE) return rc;
        }
        PrefsTransaction t(db_);
        group(t);
        if (t.failure_ != SQLITE_OK) return t.failure_;
        Statement commit(db_, "COMMIT");
        const int rc = commit ? stepRetryingBusy(commit.get(), deadline) : commit.prepareResult();
        return rc == SQLITE_DONE ? kTaken : rc;
    });
}

// Inside the transaction the write lock is held: a statement is not busy, and its failure ends the
// group's use of the store.
template <class Bind, class Take>
void PrefsTransaction::step(const char* sql, Bind&& bind, Take&& take) {
    if (failure_ != SQLITE_OK) return;
    Statement st(db_, sql);
    if (!st) {
        failure_ = st.prepareResult();
        return;
    }
    bind(st);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failure_ = rc;
        return;
    }
    take(rc == SQLITE_ROW ? &st : nullptr);
}

namespace {
auto bindKey(const std::string& key) {
    return [&key](Statement& st) { st.bindText(1, key); };
}
void takeNothing(Statement*) {}
}  // namespace

int PrefsTransaction::getInt(const std::string& key, int def) {
    int value = def;
    step(kSelectValue, bindKey(key), [&](Statement* st) { value = intValue(st, def); });
    return value;
}

void PrefsTransaction::setInt(const std::string& key, int value) {
    step(
        kPutValue,
        [&](Statement& st) {
            st.bindText(1, key);
            sqlite3_bind_int64(st.get(), 2, value);
        },
        takeNothing);
}

std::string PrefsTransaction::getString(const std::string& key, const std::string& def) {
    std::string value = def;
    step(kSelectValue, bindKey(key), [&](Statement* st) { value = textValue(st, def); });
    return value;
}

void PrefsTransaction::setString(const std::string& key, const std::string& value) {
    step(
        kPutValue,
        [&](Statement& st) {
            st.bindText(1, key);
            st.bindText(2, value);
        },
        takeNothing);
}

bool PrefsTransaction::hasKey(const std::string& key) {
    bool found = false;
    step(kSelectKey, bindKey(key), [&](Statement* st) { found = st != nullptr; });
    return found;
}

void PrefsTransaction::deleteKey(const std::string& key) { step(kDeleteKey, bindKey(key), takeNothing); }

void PrefsStore::setInt(const std::string& key, int value) {
    write(kPutValue, key, [&](Statement& st) {
        st.bindText(1, key);
        sqlite3_bind_int64(st.get(), 2, value);
    });
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) {
    std::string value = def;
    read(kSelectValue, key, [&](Statement* st) { value = textValue(st, def); });
    return value;
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    write(kPutValue, key, [&](Statement& st) {
        st.bindText(1, key);
        st.bindText(2, value);
    });
}

bool PrefsStore::hasKey(const std::string& key) {
    bool found = false;
    read(kSelectKey, key, [&](Statement* st) { found = st != nullptr; });
    return found;
}

void PrefsStore::deleteKey(const std::string& key) {
    write(kDeleteKey, key, [&](Statement& st) { st.bindText(1, key); });
}

void PrefsStore::deleteAll() {
    write("DELETE FROM prefs", "every key", [](Statement&) {});
}

void Prefs::use(PrefsStore* store) { current() = store; }
PrefsStore* Prefs::store() { return current(); }

// Without a store (a misconfigured test), reads give defaults and writes are dropped with an error.
int Prefs::getInt(const std::string& key, int def) { return current() ? current()->getInt(key, def) : def; }
void Prefs::setInt(const std::string& key, int value) {
    if (current())
        current()->setInt(key, value);
    else
        Log::error("No preference store: " + key + " not kept");
}
std::string Prefs::getString(const std::string& key, const std::string& def) {
    return current() ? current()->getString(key, def) : def;
}
void Prefs::setString(const std::string& key, const std::string& value) {
    if (current())
        current()->setString(key, value);
    else
        Log::error("No preference store: " + key + " not kept");
}
int Prefs::updateInt(const std::string& key, const std::function<int(int)>& change, int def) {
    if (current()) return current()->updateInt(key, change, def);
    Log::error("No preference store: " + key + " not kept");
    return change(def);
}
bool Prefs::hasKey(const std::string& key) { return current() && current()->hasKey(key); }
void Prefs::deleteKey(const std::string& key) {
    if (current()) current()->deleteKey(key);
}
void Prefs::deleteAll() {
    if (current()) current()->deleteAll();
}
void Prefs::transact(const std::string& what, const std::function<void(PrefsTransaction&)>& group) {
    if (current()) return current()->transact(what, group);
    Log::error("No preference store: " + what + " not kept");
    PrefsStore scratch(":memory:");  // the group still gives its results
    scratch.transact(what, group);
}

}  // namespace discup
