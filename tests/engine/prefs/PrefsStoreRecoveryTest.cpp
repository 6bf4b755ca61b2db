// A store file that is not a database, or is damaged, is moved aside with a
// warning and a fresh store takes its place; nothing crashes and the damaged
// bytes are kept for a look later.
#include "engine/prefs/PrefsStore.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/prefs/PrefsTestDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

/// A real store of many keys, checkpointed into the main file.
void WriteManyKeys(const fs::path& file) {
    auto store = PrefsStore::Open(file);
    for (int i = 0; i < 400; ++i) store->SetString("key_" + std::to_string(i), std::string(300, 'x'));
    store->Save();
}

void Overwrite(const fs::path& file, size_t offset, size_t count) {
    std::string bytes = PrefsTestDir::Read(file);
    ASSERT_GT(bytes.size(), offset + count);
    for (size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>((i * 37 + 11) & 0xff);
    PrefsTestDir::Write(file, bytes);
}

void ForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 'b');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

const Damage DAMAGES[] = {
    {"text file", [](const fs::path& f) { PrefsTestDir::Write(f, std::string(50, '\n') + "not a database\n"); }},
    {"bytes that only start like a database",
     [](const fs::path& f) {
         std::string bytes = "SQLite format 3";
         bytes += '\0';
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) & 0xff);
         PrefsTestDir::Write(f, bytes);
     }},
    {"damaged pages",
     [](const fs::path& f) {
         WriteManyKeys(f);
         Overwrite(f, 4096 * 3 + 100, 3000);
     }},
    {"damaged header",
     [](const fs::path& f) {
         WriteManyKeys(f);
         Overwrite(f, 16, 84);
     }},
    {"truncated",
     [](const fs::path& f) {
         WriteManyKeys(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"another program's table", ForeignDatabase},
};

}  // namespace

class PrefsStoreRecovery : public testing::TestWithParam<Damage> {};

TEST_P(PrefsStoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
    PrefsTestDir dir;
    const fs::path file = dir / "prefs.sqlite";
    GetParam().make(file);
    // A stale write-ahead log goes along with its file, never into the fresh store.
    PrefsTestDir::Write(dir / "prefs.sqlite-wal", "stale log");
    const std::string damaged = PrefsTestDir::Read(file);
    const fs::path aside = dir / "prefs.sqlite.corrupt-1";

    LogCapture log;
    {
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PrefsStore] store file '" + file.string() +
                                                        "' is not a usable database"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to '" + aside.string() + "'"));
        // What is kept from the damaged file is kept exactly.
        if (store->HasKey("key_1")) {
            EXPECT_EQ(store->GetString("key_1"), std::string(300, 'x'));
        }
        EXPECT_TRUE(store->SetInt("fresh", 1));
    }
    EXPECT_EQ(PrefsTestDir::Read(aside), damaged);
    EXPECT_NE(PrefsTestDir::Read(dir / "prefs.sqlite-wal"), "stale log");

    log.Clear();
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsStoreRecovery, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Earlier moved-aside copies are never overwritten.
TEST(PrefsStoreRecoveryNumbering, EachDamagedFileGetsItsOwnNumber) {
    PrefsTestDir dir;
    const fs::path file = dir / "prefs.sqlite";
    LogCapture log;
    for (int i = 1; i <= 3; ++i) {
        PrefsTestDir::Write(file, "garbage " + std::to_string(i) + std::string(200, '#'));
        PrefsStore::Open(file);
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(PrefsTestDir::Read(dir / ("prefs.sqlite.corrupt-" + std::to_string(i))).substr(0, 9),
                  "garbage " + std::to_string(i));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// An empty file is simply a new database: nothing to move aside.
TEST(PrefsStoreRecoveryNumbering, EmptyFileIsAFreshStoreWithAWarning) {
    PrefsTestDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PrefsTestDir::Write(file, "");
    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->SetInt("x", 1));
    ASSERT_EQ(log.Lines().size(), 1u) << "a store cut to nothing has lost the progress: it is said";
    EXPECT_NE(log.Lines()[0].text.find("is empty (0 bytes)"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-1"));
    log.Clear();
    PrefsStore::Open(file);
    EXPECT_EQ(log.Lines().size(), 0u) << "a store in use is not empty";
}

// A damaged row holds text or a blob where its type says a number: it reads as
// missing (the caller's default), with one warning naming the key, however often it is read.
TEST(PrefsStoreRecoveryValues, AValueOfTheWrongKindReadsAsMissingWithOneWarningNamingTheKey) {
    PrefsTestDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PrefsStore::Open(file)->SetInt("kept", 7);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('coins', 0, 'a lot'), ('speed', 1, x'00ff'), ('level', 0, 2.5),"
                           " ('name', 2, 'ok');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    auto store = PrefsStore::Open(file);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(store->GetInt("coins", -1), -1);
        EXPECT_EQ(store->GetFloat("speed", -1.0f), -1.0f);
        EXPECT_EQ(store->GetInt("level", -1), -1);
        EXPECT_FALSE(store->GetNumber("coins"));
        EXPECT_EQ(store->GetString("name"), "ok");
        EXPECT_EQ(store->GetInt("kept"), 7);
    }
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("'coins' is damaged (text"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'speed' is damaged (a blob"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("'level' is damaged (a number"), std::string::npos) << warnings[2];
}

// Keys out of order pass SQLite's quick check, yet look-ups then miss keys and
// writes add second rows: the full check at open catches it, and every value
// that can still be read goes into the fresh store.
TEST(PrefsStoreRecoveryOrder, KeysOutOfOrderAreCaughtAndTheReadableValuesKept) {
    PrefsTestDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::Open(file);
        for (int i = 0; i < 8; ++i) store->SetString("key_" + std::to_string(i), "value " + std::to_string(i));
        store->Save();
    }
    // Swap the names of the first and the last key inside the file.
    std::string bytes = PrefsTestDir::Read(file);
    const size_t first = bytes.find("key_0"), last = bytes.find("key_7");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    bytes[first + 4] = '7';
    bytes[last + 4] = '0';
    PrefsTestDir::Write(file, bytes);

    LogCapture log;
    {
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "with the 8 values that could still be read"));
        for (int i = 1; i < 7; ++i) EXPECT_EQ(store->GetString("key_" + std::to_string(i)), "value " + std::to_string(i));
        EXPECT_TRUE(store->HasKey("key_0") && store->HasKey("key_7"));
        EXPECT_TRUE(store->SetString("key_0", "again"));
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.corrupt-1"));
    log.Clear();
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetString("key_0"), "again");
    EXPECT_EQ(log.Lines().size(), 0u) << "the fresh store is sound";
}
