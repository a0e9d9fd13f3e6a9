#include "platform/store/Prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace discup {
namespace {

PrefsStore*& current() {
    static PrefsStore* s = nullptr;
    return s;
}

// A statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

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

PrefsStore::PrefsStore(const std::string& path) : path_(path) {
    if (open(path)) return;
    if (path != ":memory:") {
        moveAside(db_ ? sqlite3_errmsg(db_) : "cannot open");
        if (open(path)) return;
    }
    Log::error("Preference store " + path + " cannot be used; progress of this run will not be kept");
    inMemory_ = true;
    open(":memory:");
}

PrefsStore::~PrefsStore() { close(); }

void PrefsStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefsStore::open(const std::string& path) {
    close();
    namespace fs = std::filesystem;
    if (path != ":memory:") {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    // The rollback journal with full sync makes every committed write survive a crash or power cut.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::string(text) != "ok") return false;
    }
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A table of the same name but another shape is not our store.
    Statement probe(db_, "SELECT key, value FROM prefs LIMIT 1");
    if (!probe) return false;
    const int rc = sqlite3_step(probe.get());
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

void PrefsStore::moveAside(const std::string& why) {
    close();
    namespace fs = std::filesystem;
    const std::string aside = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path_ + suffix, ec);
    Log::error("Preference store " + path_ + " is unreadable (" + why + "); moved to " + aside +
               " and starting with a fresh store");
}

void PrefsStore::execOrLog(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::error(std::string("Preference store write failed: ") + sqlite3_errmsg(db_));
}

int PrefsStore::getInt(const std::string& key, int def) const {
    Statement st(db_, "SELECT value FROM prefs WHERE key = ?1");
    if (!st) return def;
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) != SQLITE_INTEGER) return def;
    return static_cast<int>(sqlite3_column_int64(st.get(), 0));
}

void PrefsStore::setInt(const std::string& key, int value) {
    Statement st(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    if (!st) {
        Log::error(std::string("Preference store write failed: ") + sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st.get(), 2, value);
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        Log::error("Preference store write of " + key + " failed: " + sqlite3_errmsg(db_));
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
    Statement st(db_, "SELECT value FROM prefs WHERE key = ?1");
    if (!st) return def;
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) != SQLITE_TEXT) return def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 0))) : def;
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    Statement st(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    if (!st) {
        Log::error(std::string("Preference store write failed: ") + sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        Log::error("Preference store write of " + key + " failed: " + sqlite3_errmsg(db_));
}

bool PrefsStore::hasKey(const std::string& key) const {
    Statement st(db_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

void PrefsStore::deleteKey(const std::string& key) {
    Statement st(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!st) return;
    sqlite3_bind_text(st.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        Log::error("Preference store delete of " + key + " failed: " + sqlite3_errmsg(db_));
}

void PrefsStore::deleteAll() { execOrLog("DELETE FROM prefs"); }

void Prefs::use(PrefsStore* store) { current() = store; }
PrefsStore* Prefs::store() { return current(); }

// Without a store (a misconfigured test), reads give defaults and writes are dropped with an error.
int Prefs::getInt(const std::string& key, int def) { return current() ? current()->getInt(key, def) : def; }
void Prefs::setInt(const std::string& key, int value) {
    if (current()) current()->setInt(key, value);
    else Log::error("No preference store: " + key + " not kept");
}
std::string Prefs::getString(const std::string& key, const std::string& def) {
    return current() ? current()->getString(key, def) : def;
}
void Prefs::setString(const std::string& key, const std::string& value) {
    if (current()) current()->setString(key, value);
    else Log::error("No preference store: " + key + " not kept");
}
bool Prefs::hasKey(const std::string& key) { return current() && current()->hasKey(key); }
void Prefs::deleteKey(const std::string& key) {
    if (current()) current()->deleteKey(key);
}
void Prefs::deleteAll() {
    if (current()) current()->deleteAll();
}

}  // namespace discup
