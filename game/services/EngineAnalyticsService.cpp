/*
 * Stores analytics events as rows of an SQLite file through one connection that the service owns
 * from Open to its destructor. Opening tests the file before using it: a damaged one is renamed
 * out of the way and a second attempt starts on an empty path, while any other failure leaves the
 * file alone. Open hands back a service even when both attempts fail; its null handle then makes
 * storing return false and reading return an empty list.
 */
#include "game/services/EngineAnalyticsService.h"

#include "engine/log/Log.h"
#include "engine/prefs/DatabaseFault.h"

#include <sqlite3.h>

#include <system_error>

namespace Game {
namespace {
constexpr const char* WHO = "EngineAnalyticsService";
constexpr int BUSY_TIMEOUT_MS = 2000;

// Column 0 of the first row as text, copied before the finalize that ends the statement's memory.
// A row and an empty result both set rc to SQLITE_OK, so an empty string with SQLITE_OK means no
// row, a NULL or empty text; any other rc is the error.
std::string FirstRow(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

/// Opens the events file; null with `why` (and `damaged` when the file itself
/// is unusable: not a database, corrupt, or another table layout).
sqlite3* TryOpen(const std::string& file, std::string& why, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands out a handle even when opening fails, and it must still be closed;
        // closing null does nothing. The message is copied into why first because it belongs to
        // the handle.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another connection's write is waited for, not taken for damage.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    int rc = SQLITE_OK;
    // A sound database, a newly created one included, answers with the single row "ok"; otherwise
    // the first row describes a problem and goes into the log text.
    const std::string check = FirstRow(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) {
        // Busy, locked, an I/O error or a full disk is the place's fault: the file stays where it is.
        why = sqlite3_errmsg(db);
        damaged = Engine::DatabaseFault::IsDamage(rc);
    } else if (check != "ok") {
        why = "integrity check failed: " + check;
        damaged = true;
    } else if (!FirstRow(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'events'", rc).empty()) {
        // LIMIT 0 reads no events: preparing the statement is enough to fail when one of the three
        // columns is missing. A new file has no events table, skips this probe and gets the table
        // from the schema below.
        FirstRow(db, "SELECT id, name, params FROM events LIMIT 0", rc);
        if (rc != SQLITE_OK) {
            why = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
            damaged = true;
        }
    }
    char* err = nullptr;
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, params TEXT NOT NULL);";
    if (!damaged && sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : "unknown error";
        damaged = Engine::DatabaseFault::IsDamage(sqlite3_extended_errcode(db));
        sqlite3_free(err);
    }
    // A non-empty why is the failure signal for all the checks above, so the caller must pass it
    // in empty.
    if (!why.empty()) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

/// Renames the file and its -wal/-shm companions to a free "<file>.corrupt-N".
bool MoveAside(const std::string& file, std::string& aside) {
    std::error_code ec;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present the file becomes
    // .corrupt-3, and earlier copies are not overwritten.
    for (int n = 1;; ++n) {
        aside = file + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) return false;
    // SQLite finds these companions by the database's name, so they follow the main file under its
    // new name; a -wal left behind would sit beside the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(file + suffix, ignored)) std::filesystem::rename(file + suffix, aside + suffix, ignored);
    }
    return true;
}

}  // namespace

std::unique_ptr<EngineAnalyticsService> EngineAnalyticsService::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<EngineAnalyticsService> s(new EngineAnalyticsService());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string file = (dataDir / "analytics.sqlite").string();
    std::string why;
    bool damaged = false;
    s->_db = TryOpen(file, why, damaged);
    if (!s->_db && damaged) {
        // Like the prefs store: the damaged file is kept for a look, events go to a fresh one.
        std::string aside;
        if (MoveAside(file, aside)) {
            Engine::Log::Warning(WHO, "Events file " + file + " is not usable (" + why + "); moved it to " + aside +
                                          " and started a fresh one");
            // TryOpen reads leftover text in why as a failure and would close the fresh database
            // again.
            why.clear();
            s->_db = TryOpen(file, why, damaged);
        }
    }
    if (!s->_db) Engine::Log::Error(WHO, "Cannot use " + file + ": " + why + "; events are not stored");
    return s;
}

EngineAnalyticsService::~EngineAnalyticsService() {
    if (_db) sqlite3_close(_db);
}

bool EngineAnalyticsService::CustomEvent(const std::string& eventName, const AnalyticsParams& params) {
    if (!_db) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "INSERT INTO events (name, params) VALUES (?1, ?2)", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const std::string json = params.ToJson().dump();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 lets it measure up to
    // the terminating zero.
    sqlite3_bind_text(st, 1, eventName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, json.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) Engine::Log::Warning(WHO, "Event \"" + eventName + "\" not stored: " + sqlite3_errmsg(_db));
    return ok;
}

std::vector<EngineAnalyticsService::Row> EngineAnalyticsService::ReadAll() const {
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    if (!_db || sqlite3_prepare_v2(_db, "SELECT name, params FROM events ORDER BY id", -1, &st, nullptr) != SQLITE_OK)
        return rows;
    // The column pointers last only until the next step, so each row is copied into strings at
    // once.
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1))});
    sqlite3_finalize(st);
    return rows;
}

}  // namespace Game
