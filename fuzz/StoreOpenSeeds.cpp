// Writes seed files for the store-open fuzz target into the directory given: stores of the
// game's shape and of other shapes, made here so that no binary file is kept in the repository.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_open_seeds DIR\n");
        return 2;
    }
    discup::Log::setQuiet(true);
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    // Gives the path for a seed after deleting any file a previous run left there, so each store
    // starts empty and the copy below finds no existing target, which copy_file would refuse.
    auto fresh = [&](const char* name) {
        const fs::path p = dir / name;
        fs::remove(p);
        return p.string();
    };
    {
        discup::PrefsStore s(fresh("store"));
        s.setInt("PlayerMoney", 250);
        s.setInt("PlayerWins", 3);
        s.setString("_language", "fr");
    }
    {
        discup::PrefsStore s(fresh("store-many"));
        // Enough rows to spread the table over several database pages, so that cutting the file in
        // half loses real content.
        for (int i = 0; i < 300; ++i) s.setString("TournamentTeams_WorldCup" + std::to_string(i), std::string(30, 'x'));
    }
    // The block above has ended, so the store object is destroyed before its file is copied.
    fs::copy_file(dir / "store-many", fresh("store-truncated"));
    fs::resize_file(dir / "store-truncated", fs::file_size(dir / "store-many") / 2);
    // Databases whose prefs is a view, lacks a unique key, sits beside another table, or is kept
    // in write-ahead mode.
    const struct {
        const char* name;
        const char* sql;
    } others[] = {
        {"view", "CREATE VIEW prefs AS SELECT 'PlayerMoney' AS key, 1 AS value"},
        {"no-unique-key", "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('PlayerMoney', 5)"},
        {"foreign", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE scores(n)"},
        {"wal",
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID"},
    };
    // Made through SQLite directly, because PrefsStore is given no say over the table's shape
    // here. sqlite3_exec runs all the statements in one string, split at the semicolons.
    for (const auto& o : others) {
        sqlite3* db = nullptr;
        sqlite3_open(fresh(o.name).c_str(), &db);
        sqlite3_exec(db, o.sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return 0;
}
