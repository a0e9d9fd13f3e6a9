#pragma once
// The persistent key-value store: int and text values by case-sensitive key, in one SQLite file
// (table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID). Every write is
// committed and synced before the call returns; several copies of the game may share one file
// (SQLite's own locking; a busy file is waited for up to the busy timeout).
//
// What opening does with each kind of file:
// - our store, or no file yet: used (created);
// - a file SQLite reports as damaged (it starts with SQLite's header): set aside as
//   "<file>.corrupt-<unix time>[-N]", never over an existing file and with its journal, and a
//   fresh store takes its place;
// - busy, locked, read-only, full or failing with I/O errors: reported, and the run goes on in
//   memory (with the file's values when they can be read), the file left as it is;
// - anything that is not our store (a text file, a directory, a device, another program's
//   database, a prefs table or view of another shape): refused and left as it is; see refusal().
// A read or write that fails later for the same reasons moves the run to memory in the same way.
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace discup {

// The reads and writes of one group run by PrefsStore::transact. Reads see what was committed
// before the group began and the group's own writes; no other copy of the game writes in between.
// After a statement has failed the others do nothing (reads give their defaults): the group is then
// rolled back and run again, in memory, as transact says.
class PrefsTransaction {
public:
    int getInt(const std::string& key, int defaultValue = 0);
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "");
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);

private:
    friend class PrefsStore;
    explicit PrefsTransaction(sqlite3* db) : db_(db) {}
    template <class Bind, class Take>
    void step(const char* sql, Bind&& bind, Take&& take);
    sqlite3* db_;
    int failure_ = 0;  // SQLite's result of the first statement that failed; 0 while none has
};

class PrefsStore {
public:
    // How long a busy file is waited for, per open or write, in milliseconds.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens (or creates) the store at path; ":memory:" keeps it in memory. Never fails: on any
    // trouble the store runs in memory. Every trouble but a refusal logs one error line.
    explicit PrefsStore(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The stored int, clamped to int32; the default when absent or when the key holds text.
    int getInt(const std::string& key, int defaultValue = 0);
    void setInt(const std::string& key, int value);
    // The stored text; the default when absent or when the key holds an int.
    std::string getString(const std::string& key, const std::string& defaultValue = "");
    void setString(const std::string& key, const std::string& value);
    // Replaces the int at key (read as getInt reads it) with change(value) and returns that new
    // value, in one transaction: copies of the game changing one key at once each keep their change.
    // Nothing is written when change gives back the value read. change may be called again when the
    // run moves to memory; its last result counts.
    int updateInt(const std::string& key, const std::function<int(int)>& change, int defaultValue = 0);
    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);
    void deleteAll();
    // Runs group as one transaction: its writes are committed and synced together when it returns,
    // or none of them is (a kill or a power cut at any point leaves all or nothing). The write lock
    // is taken before the group's first read, so copies of the game running groups at once take
    // turns, each seeing the other's committed writes; a busy file is waited for as by a write.
    // When the file fails (busy past the timeout, full, read-only, I/O) the run moves to memory and
    // group runs again there: whatever it sets outside the store, its last run counts. what names
    // the group in an error line ("the purchase of shopItem-3"). A group never calls transact.
    void transact(const std::string& what, const std::function<void(PrefsTransaction&)>& group);

    const std::string& path() const { return path_; }
    bool inMemory() const { return inMemory_; }
    // Why the path was refused ("<path> is a directory, not a preference store"); empty when it
    // was not. A refused store runs in memory and has logged nothing: the caller reports it.
    const std::string& refusal() const { return refusal_; }

    // Called after each write committed to a file (not to memory): a browser copies the file to
    // its lasting storage then. One listener for every store; null for none.
    static void setCommitListener(std::function<void()> listener);

private:
    enum class Verdict { Usable, Damaged, Foreign, Unavailable };
    struct Outcome {
        Verdict verdict;
        std::string why;
        bool readable = true;  // its values can be copied into memory (not while it is busy)
    };
    Outcome open();
    Outcome judge();
    int lockForJudging();
    Outcome failed(int rc) const;  // what a failed SQLite call says about the file
    Outcome inspectFile() const;
    Outcome checkShape(bool& empty);
    bool setAside(const std::string& why);
    void runInMemory(const std::string& why, bool keepValues);
    // Runs `body` (its SQLite result, or kTaken once it has taken a good result); when the file
    // fails it (busy past the timeout, full, read-only, I/O), rolls back what it began, moves the run
    // to memory and runs it there again. A write taken by the file is told to the commit listener.
    enum class Access { Reading, Writing };
    template <class Body>
    void run(Access access, const std::string& what, Body&& body);
    // A bound write, through run().
    template <class Bind>
    void write(const char* sql, const std::string& what, Bind&& bind);
    // A read of one key through run(); take gets the row, or null when the key is absent.
    template <class Take>
    void read(const char* sql, const std::string& key, Take&& take);
    // The read's statement, prepared once per database and kept (null until then).
    sqlite3_stmt*& keptRead(const char* sql);
    void close();

    std::string path_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    std::vector<std::pair<const char*, sqlite3_stmt*>> keptReads_;  // by the read's text, on db_
    bool inMemory_ = false;
    unsigned long long inode_ = 0;  // of the file opened, to set aside only that one
    std::string refusal_;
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
    static int updateInt(const std::string& key, const std::function<int(int)>& change, int defaultValue = 0);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void transact(const std::string& what, const std::function<void(PrefsTransaction&)>& group);
};

// $XDG_DATA_HOME/discup/prefs.sqlite3, else ~/.local/share/discup/prefs.sqlite3.
std::string defaultPrefsPath();

}  // namespace discup
