#pragma once
// The persistent key-value store: int and text values by case-sensitive key, in one SQLite file
// (table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID). Every write is
// committed and synced before the call returns. A file that cannot be read as such a store is
// renamed "<file>.corrupt-<unix time>" and a fresh store takes its place.
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace discup {

class PrefsStore {
public:
    // Opens (or creates) the store at path; ":memory:" keeps it in memory. Never fails: on any
    // trouble it logs one error line and falls back to a fresh file, or to memory as a last resort.
    explicit PrefsStore(const std::string& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The stored int; the default when absent or when the key holds text.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    // The stored text; the default when absent or when the key holds an int.
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::string& path() const { return path_; }
    bool inMemory() const { return inMemory_; }

private:
    bool open(const std::string& path);
    void close();
    void moveAside(const std::string& why);
    void execOrLog(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
};

// The store the game uses, with the game's own names. Reads of a missing key give 0 / "".
class Prefs {
public:
    static void use(PrefsStore* store);
    static PrefsStore* store();
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
};

// $XDG_DATA_HOME/discup/prefs.sqlite3, else ~/.local/share/discup/prefs.sqlite3.
std::string defaultPrefsPath();

}  // namespace discup
