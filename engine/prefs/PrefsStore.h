#pragma once
// The persistent key-value store of the player's progress: int, float and
// string values under string keys, in SQLite (WAL) in the user's data folder.
// Every write is durable at once: a process killed during a run of writes
// leaves, for every key, either its old or its new value. A file that is not
// a database, or is corrupt, is moved aside with a warning and a fresh store
// is used. Failures are logged, never thrown: a failed write returns false.
//
// Every key holds one value of one type. Reading a key with another getter
// than the one its value was stored with (GetInt of a string) gives the
// default value, as a missing key does; HasKey is true whatever the type.
// Setting a key with another type replaces the value and its type.
#include "engine/events/Event.h"
#include "engine/prefs/PrefsBatch.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PrefsStore {
public:
    enum class ValueType { Int = 0, Float = 1, String = 2 };
    /// One stored key with its value as it is kept (a float NaN is a NaN).
    struct Entry {
        std::string key;
        ValueType type = ValueType::Int;
        long long intValue = 0;
        double floatValue = 0;
        std::string text;
    };

    /// The layout this build writes, kept in the file's user_version. A file of
    /// a newer layout is never written: its values may mean what this build
    /// cannot know.
    static constexpr int LAYOUT_VERSION = 1;

    /// Opens (or creates) the store file; never returns null (falls back to an
    /// in-memory store with an error line when even a fresh file cannot be made).
    /// In a folder that cannot be written the stored values are read into an
    /// in-memory store with one warning: the progress shows, nothing is kept
    /// (KeepsWrites false). A file of a newer layout is left untouched
    /// (IsNewerLayout; an empty in-memory store with an error line).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    /// Opens an existing store file for reading only: nothing is created,
    /// moved or written, in a read-only folder too. Null (with the reason in
    /// `error`) when it cannot be read or holds a newer layout.
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, std::string* error = nullptr);
    /// A store that lives only in memory (tests).
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// The type a key's value was stored with; none when the key is missing.
    std::optional<ValueType> TypeOf(std::string_view key) const;
    /// A numeric value whatever its stored type (int or float, NaN included);
    /// none when the key is missing or holds a string.
    std::optional<double> GetNumber(std::string_view key) const;
    /// Every key with its value, in key order.
    std::vector<Entry> Entries() const;
    /// True when the key is gone afterwards (whether or not it was there).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Every write of the batch in one transaction: all land, or (false, with
    /// an error line) none does. Inside a PrefsTransaction it joins that one.
    bool Apply(const PrefsBatch& batch);
    /// Writes are already durable; Save checkpoints the write-ahead log.
    bool Save();

    /// True while a PrefsTransaction lives: what is written now lands only when it ends.
    bool InTransaction() const { return _togetherDepth > 0; }
    /// The outermost PrefsTransaction ended: true when its writes landed, false when none did.
    /// Whoever announces stored values (the trace) holds what it heard inside until then.
    Engine::Event<bool> TransactionEnded;

    /// The store's file; empty for an in-memory store (also the fallback).
    const std::filesystem::path& File() const { return _file; }
    bool IsInMemory() const { return _file.empty(); }
    /// False when Open could not use its file (a read-only folder, a newer
    /// layout, a place it cannot write): what is written lasts this run only.
    bool KeepsWrites() const { return _keepsWrites; }
    /// Open found a file of a layout newer than LAYOUT_VERSION and left it as it was.
    bool IsNewerLayout() const { return _newerLayout; }
    /// Makes every following write fail (tests of callers' failure paths).
    void SimulateFailureForTest(bool fail) { _failWrites = fail; }

private:
    friend class PrefsTransaction;
    struct OpenFailure;
    PrefsStore() = default;
    /// A folder this process cannot write: the stored values, copied into memory.
    static std::unique_ptr<PrefsStore> OpenUnwritable(const std::filesystem::path& file);
    /// The file opened read-only (read-only mode, else immutable); null with `failure` filled.
    static std::unique_ptr<PrefsStore> OpenReading(const std::filesystem::path& file, OpenFailure& failure);
    /// A newer layout: an empty in-memory store, the file untouched.
    static std::unique_ptr<PrefsStore> Refused(const std::filesystem::path& file, const std::string& reason);
    bool Write(std::string_view key, const PrefsBatch::Value& value);
    bool WriteOne(std::string_view key, const PrefsBatch::Value& value);
    /// PrefsTransaction: the outermost begins one transaction, its end commits it
    /// (or rolls it back when a write failed inside).
    void BeginTogether();
    bool EndTogether();
    bool EndOutermost();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::filesystem::path _file;
    bool _failWrites = false;
    bool _keepsWrites = true;
    bool _newerLayout = false;
    int _togetherDepth = 0;
    bool _togetherOpen = false;    // the outermost's transaction began
    bool _togetherFailed = false;  // a write inside failed
};

}  // namespace Engine
