#include "game/services/EngineAnalyticsService.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <system_error>

namespace Game {
namespace {
constexpr const char* WHO = "EngineAnalyticsService";
}

std::unique_ptr<EngineAnalyticsService> EngineAnalyticsService::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<EngineAnalyticsService> s(new EngineAnalyticsService());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string file = (dataDir / "analytics.sqlite").string();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        Engine::Log::Error(WHO, "Cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return s;
    }
    char* err = nullptr;
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, params TEXT NOT NULL);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
        Engine::Log::Error(WHO, "Cannot use " + file + ": " + (err ? err : "unknown error"));
        sqlite3_free(err);
        sqlite3_close(db);
        return s;
    }
    s->_db = db;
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
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1))});
    sqlite3_finalize(st);
    return rows;
}

}  // namespace Game
