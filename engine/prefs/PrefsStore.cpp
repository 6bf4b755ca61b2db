/*
 * Keeps typed key-value pairs in one SQLite table and hands out a store object even when the file
 * cannot be used. Open tries the file, moves a damaged one aside after salvaging its rows, and
 * otherwise falls back to memory with _keepsWrites false. Impl owns the connection and the
 * prepared statements; where a statement is null, reads give their default and writes fail with a
 * log line. Single writes commit by themselves, while Apply and BeginTogether/EndTogether group
 * them. The statements are shared between calls, so each must be reset after use.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/DatabaseFault.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <limits>
#include <unistd.h>
#include <vector>
#include <variant>
#include <system_error>
#include <utility>

// One table, key -> (type, value), WITHOUT ROWID so the key is the B-tree.
// Every write is its own autocommit transaction. In WAL mode with
// synchronous=NORMAL a commit is an append to the -wal file through write():
// once the call returns the bytes are in the operating system's cache, so a
// killed process (SIGKILL, a crash) loses nothing it was told was written, and
// a write cut short is rolled back on the next open (its frames lack the
// commit mark). Only a power cut could drop the last commits, which this
// store does not promise to survive; FULL would cost ~16x per write.

namespace Engine {

namespace {

constexpr std::string_view WHO = "PrefsStore";
// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY.
constexpr int BUSY_TIMEOUT_MS = 2000;

using ValueType = PrefsStore::ValueType;

/// How a file is opened: for writing, or read only, through SQLite's
/// read-only mode (which still needs a -shm it can use) or as immutable (a
/// read-only folder: no -shm at all, and the write-ahead log is not read).
enum class Access { Write, ReadOnly, Immutable };

/// A file URI for SQLite: every byte but the plain ones percent-encoded.
std::string UriOf(const std::filesystem::path& file, Access access) {
    static const char* HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    for (unsigned char c : (ec ? file : absolute).string()) {
        // A '?' or '#' in a path would end the file part of the URI and a '%' would start an
        // escape, so such bytes are encoded: a space, 0x20, becomes HEX[2] and HEX[0], giving
        // "%20".
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
}

/// True when this process may write the file (or make it) and its companions.
bool CanWrite(const std::filesystem::path& file) {
    // SQLite creates -wal and -shm next to the file, so the folder must be writable and not just
    // the file. A bare file name has no parent path and is checked against the current folder.
    // Files that do not exist yet do not count against the answer.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(dir.c_str(), W_OK) != 0) return false;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path p = file;
        p += suffix;
        if (std::filesystem::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) return false;
    }
    return true;
}

std::string Quote(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

/// Why a file could not be used: `moveAside` when the file is not a usable
/// store (garbage, corrupt, someone else's schema) and a fresh one should
/// replace it; false for faults of the place (permissions, disk, a lock),
/// where the file must be left as it is.
struct PrefsStore::OpenFailure {
    std::string reason;
    bool moveAside = false;
    bool newer = false;  // a layout newer than this build's: left as it is
};

// One SQLite connection with its statements. The members stay null until Open and Prepare fill
// them, and the destructor frees whatever was filled, so an Impl whose Open failed half-way can
// simply be dropped.
struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    ~Impl() {
        // Statements go before the connection they belong to; finalizing a null one does nothing.
        for (sqlite3_stmt* s : {get, has, upsert, remove, removeAll, all}) sqlite3_finalize(s);
        if (db) sqlite3_close_v2(db);
    }

    // The text describes the latest call on this connection, so it has to be read before another
    // SQLite call replaces it. SQLite leaves the handle null only when it cannot allocate one.
    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    /// Runs a statement to its end; the first text column of the first row goes to firstRow.
    int Exec(const char* sql, std::string* firstRow = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        bool first = true;
        // Goes on past the first row, since a statement has done all its work only at SQLITE_DONE.
        // That code is turned into SQLITE_OK below, so callers compare against a single value.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (first && firstRow) {
                // The pointer is valid only until the next step, hence the copy; a NULL column
                // gives an empty string.
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *firstRow = text ? reinterpret_cast<const char*>(text) : "";
            }
            first = false;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    /// Prepares the statements; false (with the code in rc) when the table does not fit them.
    bool Prepare(int& rc) {
        // Preparing doubles as a check of the schema: a prefs table that lacks one of the named
        // columns fails here with SQLITE_ERROR, which DatabaseFault counts as damage. Statements
        // prepared before the failing one stay in their members and are freed by the destructor.
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&upsert, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&all, "SELECT key, type, value FROM prefs ORDER BY key"},
        };
        for (auto& s : statements) {
            // The persistent flag tells SQLite that the statement will be kept and reused many
            // times.
            rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
            if (rc != SQLITE_OK) return false;
        }
        return true;
    }

    /// Opens and checks the database; fills `failure` and returns false when it cannot be used.
    bool Open(const std::string& name, bool memory, OpenFailure& failure, Access access = Access::Write) {
        // The order of the steps matters: checks that only read come first, a read-only open stops
        // after them, and only then are the journal mode, the table and the layout number written.
        const bool readOnly = access != Access::Write;
        // NOMUTEX leaves out SQLite's own locking of the connection, so one store must not be used
        // by two threads at the same time.
        int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(readOnly ? UriOf(name, access).c_str() : name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle, which Message reads and the destructor
            // closes. It is not treated as damage, so the file stays where it is.
            failure = {"cannot open: " + Message(), false};
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

        // Lets the code decide the file's fate: SQLITE_NOTADB from a garbage file sets moveAside,
        // SQLITE_BUSY from a locked one does not.
        auto fail = [&](const std::string& what, int code) {
            failure = {what + ": " + Message(), DatabaseFault::IsDamage(code)};
            return false;
        };
        // Checks read only, so that a file moved aside keeps its bytes as they were.
        std::string check;
        // The full check: quick_check misses keys out of order, after which
        // look-ups miss keys and writes add second rows for them.
        if ((rc = Exec("PRAGMA integrity_check", &check)) != SQLITE_OK) return fail("cannot read", rc);
        // A sound database answers with the single row "ok"; otherwise the rows describe the
        // problems, and the first of them goes into the reason.
        if (check != "ok") {
            failure = {"integrity check failed: " + check, true};
            return false;
        }
        // The layout comes before any write: a newer one is never touched.
        std::string version;
        if ((rc = Exec("PRAGMA user_version", &version)) != SQLITE_OK) return fail("cannot read", rc);
        // A database that never had the number set reports 0.
        const long long layout = std::atoll(version.c_str());
        if (layout > LAYOUT_VERSION) {
            failure = {"it holds store layout " + version + ", newer than the layout " + std::to_string(LAYOUT_VERSION) +
                           " this build knows: it was written by a newer version",
                       false, true};
            return false;
        }
        std::string existing;
        rc = Exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &existing);
        if (rc != SQLITE_OK) return fail("cannot read", rc);
        // An existing table is tried against the statements before anything is written, so a
        // foreign one is noticed while the file still has its own bytes. With no table at all, a
        // read-only open succeeds with null statements and reads then give their defaults.
        if (!existing.empty() && !Prepare(rc)) return fail("unexpected table layout", rc);
        if (readOnly) return true;

        std::string mode;
        if ((rc = Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail("cannot set up", rc);
        if (!memory && mode != "wal") {
            failure = {"cannot switch to write-ahead logging (journal mode '" + mode + "')", false};
            return false;
        }
        if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("cannot set up", rc);
        if (existing.empty()) {
            rc = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                      "value) WITHOUT ROWID");
            if (rc != SQLITE_OK) return fail("cannot create the table", rc);
            // Only now can the statements be prepared, since preparing needs the table to exist.
            if (!Prepare(rc)) return fail("cannot prepare", rc);
        }
        // Recorded last: a process killed before this point leaves the lower number behind, and
        // the next open goes through the steps above again.
        if (layout < LAYOUT_VERSION &&
            (rc = Exec(("PRAGMA user_version = " + std::to_string(LAYOUT_VERSION)).c_str())) != SQLITE_OK)
            return fail("cannot record the layout", rc);
        return true;
    }
};

namespace {

/// A statement bound for one call, reset when it goes.
class Bound {
public:
    Bound(sqlite3_stmt* stmt, std::string_view key) : _stmt(stmt) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so the key
        // must outlive this object.
        sqlite3_bind_text(_stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    ~Bound() {
        // Without the reset the statement would keep its read open and refuse new bindings.
        // Clearing the bindings drops the pointers into the caller's memory.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    sqlite3_stmt* operator*() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

std::filesystem::path MoveAsidePath(const std::filesystem::path& file) {
    std::error_code ec;
    // Counts up to the first free name, so files set aside earlier are not overwritten: with
    // ".corrupt-1" present the result ends in ".corrupt-2".
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
}

/// Renames the file and its -wal/-shm companions; false (with an error line) when it cannot.
bool MoveAside(const std::filesystem::path& file, const std::string& reason, size_t kept) {
    std::filesystem::path aside = MoveAsidePath(file);
    std::error_code ec;
    // The main file goes first: if this fails, nothing has been moved yet and the caller falls
    // back to memory.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error(WHO, "store file '" + file.string() + "' is unusable (" + reason + ") and cannot be moved aside: " +
                            ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(companion, to, ec);
        // A -wal left under the old name would be taken for the log of the fresh database, so one
        // that cannot be renamed is deleted.
        if (ec) std::filesystem::remove(companion, ec);
    }
    Log::Warning(WHO, "store file '" + file.string() + "' is not a usable database (" + reason + "); moved it to '" +
                          aside.string() + "' and started a fresh store" +
                          (kept ? " with the " + std::to_string(kept) + " values that could still be read" : ""));
    return true;
}

/// Every row of a damaged store's table that can still be read, in file order
/// (a later row of a key wins when they are written back).
PrefsBatch Salvage(const std::filesystem::path& file) {
    PrefsBatch rows;
    sqlite3* db = nullptr;
    // Uses a plain connection without the checks of Impl::Open, since those have already failed.
    // Reading ends at the first step that gives no row, and what was collected up to then is
    // returned.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The bytes are fetched before their length, the order SQLite asks for; passing
                // the length on keeps a key with a zero byte whole.
                const void* key = sqlite3_column_blob(stmt, 0);
                std::string name(key ? static_cast<const char*>(key) : "", sqlite3_column_bytes(stmt, 0));
                switch (static_cast<ValueType>(sqlite3_column_int(stmt, 1))) {
                    case ValueType::Int: {
                        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                        // SQLite integers have 64 bits. A value such as 3000000000 does not fit an
                        // int and is left out instead of being wrapped.
                        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                            rows.SetInt(name, static_cast<int>(v));
                        break;
                    }
                    case ValueType::Float:
                        rows.SetFloat(name, static_cast<float>(sqlite3_column_double(stmt, 2)));
                        break;
                    case ValueType::String: {
                        const void* text = sqlite3_column_blob(stmt, 2);
                        rows.SetString(name, std::string_view(text ? static_cast<const char*>(text) : "",
                                                              sqlite3_column_bytes(stmt, 2)));
                        break;
                    }
                    default: break;  // not a row this store wrote
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, as that may still have given a handle; closing a null one does
    // nothing.
    sqlite3_close_v2(db);
    return rows;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here needs no handling of its own: CanWrite then finds the folder missing and
    // OpenUnwritable takes over.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!CanWrite(file)) return OpenUnwritable(file);
    OpenFailure failure;
    PrefsBatch salvaged;
    // At most two tries. With a garbage file, attempt 0 fails with moveAside set, the readable
    // rows are salvaged and the file is renamed; attempt 1 then creates a new database and writes
    // those rows back. A fault of the place, or a path that is not a regular file, leaves the loop
    // with nothing moved.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto impl = std::make_unique<Impl>();
        if (impl->Open(file.string(), false, failure)) {
            std::unique_ptr<PrefsStore> store(new PrefsStore());
            store->_impl = std::move(impl);
            store->_file = file;
            // On the first attempt the batch is empty, and Apply returns without starting a
            // transaction.
            store->Apply(salvaged);
            return store;
        }
        impl.reset();  // closes the file before it is renamed
        if (failure.newer) return Refused(file, failure.reason);
        if (attempt > 0 || !failure.moveAside || !std::filesystem::is_regular_file(file, ec)) break;
        // Has to come before the rename, while the file and its -wal still lie under the names
        // SQLite looks for.
        salvaged = Salvage(file);
        if (!MoveAside(file, failure.reason, salvaged.Writes().size())) break;
    }
    Log::Error(WHO, "cannot use store file '" + file.string() + "' (" + failure.reason +
                        "); progress is kept in memory for this run only");
    auto memory = OpenInMemory();
    // Writes to this store can still succeed; the flag records that they will not outlast the
    // process.
    memory->_keepsWrites = false;
    return memory;
}

// Gives an empty in-memory store in place of a file with a newer layout. _newerLayout sets it
// apart from the other stores that do not keep their writes.
std::unique_ptr<PrefsStore> PrefsStore::Refused(const std::filesystem::path& file, const std::string& reason) {
    Log::Error(WHO, "store file '" + file.string() + "' is left as it is (" + reason +
                        "); nothing is read from it or written to it");
    auto memory = OpenInMemory();
    memory->_keepsWrites = false;
    memory->_newerLayout = true;
    return memory;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenUnwritable(const std::filesystem::path& file) {
    const std::string place = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    // Made first because every path but the refused one returns it: empty when there is no file or
    // it cannot be read, filled with a copy of the entries when it can.
    auto memory = OpenInMemory();
    memory->_keepsWrites = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning(WHO, "the folder '" + place + "' cannot be written: progress starts afresh and will not be kept");
        return memory;
    }
    OpenFailure failure;
    std::unique_ptr<PrefsStore> stored = OpenReading(file, failure);
    if (!stored) {
        if (failure.newer) return Refused(file, failure.reason);
        Log::Error(WHO, "store file '" + file.string() + "' cannot be written nor read (" + failure.reason +
                            "); progress starts afresh and will not be kept");
        return memory;
    }
    // The player's progress still shows: what is stored is played with, in memory.
    PrefsBatch copy;
    for (const Entry& e : stored->Entries()) {
        switch (e.type) {
            case ValueType::Int:
                // PrefsBatch holds plain ints, so a stored integer outside their range is skipped.
                if (e.intValue >= std::numeric_limits<int>::min() && e.intValue <= std::numeric_limits<int>::max())
                    copy.SetInt(e.key, static_cast<int>(e.intValue));
                break;
            case ValueType::Float: copy.SetFloat(e.key, static_cast<float>(e.floatValue)); break;
            case ValueType::String: copy.SetString(e.key, e.text); break;
        }
    }
    memory->Apply(copy);
    Log::Warning(WHO, "the folder '" + place + "' cannot be written: the stored progress shows, but nothing of this run will be kept");
    return memory;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReading(const std::filesystem::path& file, OpenFailure& failure) {
    // Read-only mode first: it reads the write-ahead log too. Where even that
    // needs a -shm file it cannot make (a read-only folder), read the file as immutable.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        // A new Impl for each mode, since one that failed may still hold an open handle.
        auto impl = std::make_unique<Impl>();
        if (impl->Open(file.string(), false, failure, access)) {
            std::unique_ptr<PrefsStore> store(new PrefsStore());
            store->_impl = std::move(impl);
            store->_file = file;
            store->_keepsWrites = false;
            return store;
        }
        // Both verdicts are about the contents of the file, which the other mode would not change.
        // The second try is meant for faults of the place.
        if (failure.newer || failure.moveAside) break;
    }
    return nullptr;
}

// Unlike Open it makes no folder, moves nothing aside and has no in-memory fallback: the caller
// gets nullptr and, when `error` is given, the reason.
std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no store file at '" + file.string() + "'";
        return nullptr;
    }
    OpenFailure failure;
    std::unique_ptr<PrefsStore> store = OpenReading(file, failure);
    if (!store && error) *error = "cannot read '" + file.string() + "': " + failure.reason;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->_impl = std::make_unique<Impl>();
    OpenFailure failure;
    if (!store->_impl->Open(":memory:", true, failure))
        Log::Error(WHO, "cannot open an in-memory store: " + failure.reason);
    return store;
}

// Defined here, where Impl is complete, because a unique_ptr needs the full type to delete it.
PrefsStore::~PrefsStore() = default;

// Reads --------------------------------------------------------------------------

namespace {

/// Steps a bound look-up; true with the row's type when the key is there.
bool Find(sqlite3* db, sqlite3_stmt* stmt, std::string_view key, ValueType& type) {
    if (!stmt) return false;
    // On success the statement stays on its row, so the caller can read column 1 until its Bound
    // resets it. A missing key ends in SQLITE_DONE and gives false without a log line.
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        type = static_cast<ValueType>(sqlite3_column_int(stmt, 0));
        return true;
    }
    if (rc != SQLITE_DONE) Log::Error(WHO, "cannot read " + Quote(key) + ": " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!_impl->get) return defaultValue;
    Bound q(_impl->get, key);
    ValueType type;
    // Types are not converted: a key stored as Float gives the default here, and so does an
    // integer outside the range of int.
    if (!Find(_impl->db, *q, key, type) || type != ValueType::Int) return defaultValue;
    sqlite3_int64 v = sqlite3_column_int64(*q, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!_impl->get) return defaultValue;
    Bound q(_impl->get, key);
    ValueType type;
    if (!Find(_impl->db, *q, key, type) || type != ValueType::Float) return defaultValue;
    // SQLite keeps a NaN as NULL.
    if (sqlite3_column_type(*q, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    // A double holds every float exactly, so narrowing gives back the value that SetFloat stored.
    return static_cast<float>(sqlite3_column_double(*q, 1));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!_impl->get) return std::string(defaultValue);
    Bound q(_impl->get, key);
    ValueType type;
    if (!Find(_impl->db, *q, key, type) || type != ValueType::String) return std::string(defaultValue);
    // Read with its length, so zero bytes inside the text survive. The pointer dies when q resets
    // the statement, which is why the result is a copy.
    const void* text = sqlite3_column_blob(*q, 1);
    int size = sqlite3_column_bytes(*q, 1);
    return text ? std::string(static_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

// Looks only at the key, so it is true even where GetInt or GetFloat would give the default
// because the type differs.
bool PrefsStore::HasKey(std::string_view key) const {
    if (!_impl->has) return false;
    Bound q(_impl->has, key);
    int rc = sqlite3_step(*q);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error(WHO, "cannot read " + Quote(key) + ": " + sqlite3_errmsg(_impl->db));
    return rc == SQLITE_ROW;
}

std::optional<PrefsStore::ValueType> PrefsStore::TypeOf(std::string_view key) const {
    if (!_impl->get) return std::nullopt;
    Bound q(_impl->get, key);
    ValueType type;
    if (!Find(_impl->db, *q, key, type)) return std::nullopt;
    return type;
}

std::optional<double> PrefsStore::GetNumber(std::string_view key) const {
    if (!_impl->get) return std::nullopt;
    Bound q(_impl->get, key);
    ValueType type;
    // Int and Float are both accepted: a stored Int 3 gives 3.0. Integers are read with 64 bits,
    // so 3000000000, which GetInt turns down, comes back here.
    if (!Find(_impl->db, *q, key, type) || type == ValueType::String) return std::nullopt;
    if (sqlite3_column_type(*q, 1) == SQLITE_NULL) return std::numeric_limits<double>::quiet_NaN();
    if (type == ValueType::Int) return static_cast<double>(sqlite3_column_int64(*q, 1));
    return sqlite3_column_double(*q, 1);
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> entries;
    // There is no key to bind and so no Bound: the statement is reset by hand at the end. After an
    // error the entries read so far are still returned.
    sqlite3_stmt* stmt = _impl->all;
    if (!stmt) return entries;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Entry e;
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        e.key = key ? reinterpret_cast<const char*>(key) : "";
        e.type = static_cast<ValueType>(sqlite3_column_int(stmt, 1));
        // SQLite would read a NULL as 0.0, so it is told apart first and becomes NaN for a Float.
        const bool null = sqlite3_column_type(stmt, 2) == SQLITE_NULL;
        switch (e.type) {
            case ValueType::Int: e.intValue = sqlite3_column_int64(stmt, 2); break;
            case ValueType::Float:
                e.floatValue = null ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(stmt, 2);
                break;
            case ValueType::String: {
                const void* text = sqlite3_column_blob(stmt, 2);
                e.text = text ? std::string(static_cast<const char*>(text),
                                            static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))
                              : std::string();
                break;
            }
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) Log::Error(WHO, std::string("cannot list the keys: ") + sqlite3_errmsg(_impl->db));
    sqlite3_reset(stmt);
    return entries;
}

// Writes -------------------------------------------------------------------------

namespace {

// Steps a write that returns no rows. It does not reset the statement: that is left to the
// caller's Bound or, in DeleteAll, to an explicit call.
bool Run(sqlite3* db, sqlite3_stmt* stmt, std::string_view what) {
    if (!stmt) {
        Log::Error(WHO, "cannot " + std::string(what) + ": the store is not open");
        return false;
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::Error(WHO, "cannot " + std::string(what) + ": " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

// Single writes pass through here so that a failure between BeginTogether and EndTogether marks
// the whole group as failed. Apply calls WriteOne directly and sets the mark itself.
bool PrefsStore::Write(std::string_view key, const PrefsBatch::Value& value) {
    const bool ok = WriteOne(key, value);
    if (!ok && _togetherDepth > 0) _togetherFailed = true;
    return ok;
}

bool PrefsStore::WriteOne(std::string_view key, const PrefsBatch::Value& value) {
    const bool erase = std::holds_alternative<PrefsBatch::Delete>(value);
    const std::string what = (erase ? "delete " : "write ") + Quote(key);
    if (_failWrites) {
        Log::Error(WHO, "cannot " + what + ": writes fail (simulated)");
        return false;
    }
    sqlite3_stmt* stmt = erase ? _impl->remove : _impl->upsert;
    // A Bound must not be made on a null statement; Run only logs that the store is not open.
    if (!stmt) return Run(_impl->db, nullptr, what);
    Bound q(stmt, key);
    // Parameter 2 takes the type and 3 the value. A Delete matches none of the branches, as its
    // statement has the key as its only parameter.
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(*q, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int64(*q, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(*q, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_double(*q, 3, static_cast<double>(*f));
    } else if (const std::string* t = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(*q, 2, static_cast<int>(ValueType::String));
        // Not copied by SQLite: `value` belongs to the caller and outlives q.
        sqlite3_bind_text(*q, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    }
    // q is destroyed after Run has returned, so the error text is read before the reset.
    return Run(_impl->db, *q, what);
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Write(key, value); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }
bool PrefsStore::DeleteKey(std::string_view key) { return Write(key, PrefsBatch::Delete{}); }

bool PrefsStore::Apply(const PrefsBatch& batch) {
    if (_failWrites) {
        Log::Error(WHO, "cannot write a batch of " + std::to_string(batch.Writes().size()) +
                            " values: writes fail (simulated)");
        if (_togetherDepth > 0) _togetherFailed = true;
        return false;
    }
    if (batch.Empty()) return true;
    if (!_impl->upsert) return Run(_impl->db, nullptr, "write a batch");
    // Inside a PrefsTransaction the batch is a savepoint of it: all of it or none, landing with the rest.
    const bool nested = _togetherOpen;
    // IMMEDIATE takes the write lock at the start, so a database locked by another connection
    // shows up here and not half-way through the batch.
    if (_impl->Exec(nested ? "SAVEPOINT batch" : "BEGIN IMMEDIATE") != SQLITE_OK) {
        Log::Error(WHO, "cannot begin a batch: " + _impl->Message());
        if (nested) _togetherFailed = true;
        return false;
    }
    bool ok = true;
    for (const PrefsBatch::Write& w : batch.Writes())
        if (!(ok = WriteOne(w.key, w.value))) break;
    if (ok && _impl->Exec(nested ? "RELEASE batch" : "COMMIT") == SQLITE_OK) return true;
    if (ok) Log::Error(WHO, "cannot commit a batch: " + _impl->Message());
    if (nested) {
        // ROLLBACK TO undoes the writes but leaves the savepoint in place, and RELEASE then
        // removes it. The outer transaction stays open, marked as failed, so EndOutermost rolls it
        // back as well.
        _impl->Exec("ROLLBACK TO batch");
        _impl->Exec("RELEASE batch");
        _togetherFailed = true;
    } else {
        // Needed after a failed COMMIT too: one refused as busy leaves the transaction open, and
        // the next BEGIN would fail.
        _impl->Exec("ROLLBACK");
    }
    return false;
}

void PrefsStore::BeginTogether() {
    // Only the outermost call opens a transaction; inner ones just count. The depth rises even
    // when BEGIN fails, so each EndTogether still finds its match.
    if (_togetherDepth++ > 0) return;
    _togetherFailed = false;
    _togetherOpen = _impl->db && _impl->Exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (!_togetherOpen) Log::Error(WHO, "cannot begin writes that belong together: " + _impl->Message() + "; each lands alone");
}

bool PrefsStore::EndTogether() {
    if (_togetherDepth == 0) return true;
    // With two nested groups, the first call takes the depth from 2 to 1 and reports whether a
    // failure has been marked so far; the second one commits or rolls back. A call without a
    // matching BeginTogether returned true above.
    if (_togetherDepth > 1) {
        --_togetherDepth;
        return !_togetherFailed;
    }
    const bool landed = EndOutermost();
    // Set to zero before the event, so that a handler which begins a new group starts an outermost
    // one.
    _togetherDepth = 0;
    TransactionEnded.Invoke(landed);
    return landed;
}

bool PrefsStore::EndOutermost() {
    // Reading and clearing in one go leaves both flags reset for the next group, whichever return
    // is taken.
    const bool failed = std::exchange(_togetherFailed, false);
    // No transaction was open, so the writes landed one by one and there is nothing to commit or
    // roll back.
    if (!std::exchange(_togetherOpen, false)) return !failed;
    if (!failed && _impl->Exec("COMMIT") == SQLITE_OK) return true;
    Log::Error(WHO, failed ? std::string("a write that belongs with others failed: none of them is kept")
                           : "cannot commit writes that belong together: " + _impl->Message() + "; none of them is kept");
    _impl->Exec("ROLLBACK");
    return false;
}

bool PrefsStore::DeleteAll() {
    if (_failWrites) {
        Log::Error(WHO, "cannot delete every key: writes fail (simulated)");
        return false;
    }
    if (!_impl->removeAll) return Run(_impl->db, nullptr, "delete every key");
    bool ok = Run(_impl->db, _impl->removeAll, "delete every key");
    // Nothing is bound, so no Bound does this. It comes after Run, which has read the error text
    // by then.
    sqlite3_reset(_impl->removeAll);
    return ok;
}

bool PrefsStore::Save() {
    if (_failWrites) {
        Log::Error(WHO, "cannot save: writes fail (simulated)");
        return false;
    }
    // A store without a file has nothing to copy: being open is enough for success.
    if (!_impl->db || _file.empty()) return _impl->db != nullptr;
    // Commits already lie in the -wal file; this copies them into the main file. PASSIVE does not
    // wait for other connections and may leave part of the log for later while still returning
    // SQLITE_OK.
    int rc = sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error(WHO, "cannot checkpoint '" + _file.string() + "': " + sqlite3_errmsg(_impl->db));
    return false;
}

}  // namespace Engine
