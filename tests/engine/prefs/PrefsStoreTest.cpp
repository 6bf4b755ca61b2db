#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/prefs/PrefsTestDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PrefsStore;

namespace {

/// A store with one key, held by another connection that keeps it locked until the result goes.
std::shared_ptr<void> LockedStore(const std::filesystem::path& file) {
    PrefsStore::Open(file)->SetInt("kept", 7);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    return std::shared_ptr<sqlite3>(db, [](sqlite3* d) {
        sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(d);
    });
}

std::string BigString() {
    std::string s;
    for (int i = 0; i < 100000; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

}  // namespace

// Every value survives closing and reopening the file, byte for byte.
TEST(PrefsStore, ValuesOfEveryTypeSurviveReopening) {
    PrefsTestDir dir;
    const auto file = dir / "prefs.sqlite";
    const std::string text = std::string("Äpfel \xF0\x9F\x9A\x97 ") + std::string("a\0b", 3) + " 'quoted' \"x\"";
    const std::string big = BigString();
    {
        auto store = PrefsStore::Open(file);
        ASSERT_FALSE(store->IsInMemory());
        EXPECT_TRUE(store->SetInt("Currency_Soft", 1234));
        EXPECT_TRUE(store->SetInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store->SetInt("max", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store->SetFloat("SoundVolume", 0.35f));
        EXPECT_TRUE(store->SetFloat("tiny", -1.17549435e-38f));
        EXPECT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_TRUE(store->SetString("current_skin", text));
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetString("big", big));
        EXPECT_TRUE(store->SetString("", "the empty key is a key"));
    }
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("Currency_Soft"), 1234);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("SoundVolume"), 0.35f);
    EXPECT_EQ(store->GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_EQ(store->GetString("current_skin"), text);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString(""), "the empty key is a key");
}

// A key read with another type than it was stored with gives the default,
// like a missing key; writing another type replaces value and type.
TEST(PrefsStore, ReadingAnotherTypeGivesTheDefault) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"i", 7, -1.0f, "none"},
        {"f", -1, 2.5f, "none"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "none"), c.asString);
        EXPECT_EQ(store->HasKey(c.key), std::string(c.key) != "missing");
    }
    store->SetString("i", "now a string");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now a string");
}

TEST(PrefsStore, DeletingKeysLastsAcrossReopening) {
    PrefsTestDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::Open(file);
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        EXPECT_TRUE(store->DeleteKey("b"));
        EXPECT_TRUE(store->DeleteKey("never-there"));  // the key is gone either way
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("b", 9), 9);
    }
    {
        auto store = PrefsStore::Open(file);
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->SetInt("after-wipe", 3));  // still usable after wiping
        EXPECT_TRUE(store->Save());
    }
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after-wipe"), 3);
}

// The caller's failure paths: every kind of write reports false, logs, and changes nothing.
TEST(PrefsStore, SimulatedFailingWritesReportFalseAndChangeNothing) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("kept", 1);
    store->SimulateFailureForTest(true);
    LogCapture log;
    EXPECT_FALSE(store->SetInt("kept", 2));
    EXPECT_FALSE(store->SetFloat("f", 1.0f));
    EXPECT_FALSE(store->SetString("s", "x"));
    EXPECT_FALSE(store->DeleteKey("kept"));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PrefsStore] cannot write 'kept'"));
    store->SimulateFailureForTest(false);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("f"));
    EXPECT_TRUE(store->SetInt("kept", 2));
}

TEST(PrefsStore, OpenCreatesMissingFolders) {
    PrefsTestDir dir;
    const auto file = dir / "a" / "b" / "prefs.sqlite";
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->SetInt("x", 1));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A place that cannot hold a file or is busy (a folder of that name, a store
// another connection keeps locked) is not moved aside: the store runs in
// memory for the run, says so once, and leaves the place as it was.
TEST(PrefsStore, UnusablePlaceFallsBackToMemoryWithAnError) {
    namespace fs = std::filesystem;
    struct Place {
        const char* what;
        std::function<std::shared_ptr<void>(const fs::path&)> occupy;  // held while the store opens
        std::function<void(const fs::path&)> expectUntouched;
    } places[] = {
        {"a folder of that name",
         [](const fs::path& f) {
             fs::create_directories(f / "inside");
             return std::shared_ptr<void>();
         },
         [](const fs::path& f) { EXPECT_TRUE(fs::is_directory(f / "inside")); }},
        {"a store locked by another connection", LockedStore,
         [](const fs::path& f) { EXPECT_EQ(PrefsStore::Open(f)->GetInt("kept"), 7); }},
    };
    for (const Place& p : places) {
        PrefsTestDir dir;
        const auto file = dir / "prefs.sqlite";
        std::shared_ptr<void> held = p.occupy(file);
        {
            LogCapture log;
            auto store = PrefsStore::Open(file);
            EXPECT_TRUE(store->IsInMemory()) << p.what;
            EXPECT_EQ(log.Lines().size(), 1u) << p.what;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory for this run only")) << p.what;
            EXPECT_TRUE(store->SetInt("x", 5)) << p.what;
            EXPECT_EQ(store->GetInt("x"), 5) << p.what;
        }
        held.reset();
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-1")) << p.what;
        p.expectUntouched(file);
    }
}

// A batch lands whole, in order (a later write of a key wins), and a batch
// that cannot be written changes nothing.
TEST(PrefsStore, BatchWritesLandTogether) {
    PrefsTestDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::Open(file);
        store->SetInt("gone", 1);
        EXPECT_TRUE(store->Apply(Engine::PrefsBatch()
                                     .SetInt("saved_level_num", 4)
                                     .SetInt("saved_level_raw", 3)
                                     .SetFloat("volume", 0.5f)
                                     .SetString("skin", "old")
                                     .SetString("skin", "new")
                                     .DeleteKey("gone")));
        EXPECT_TRUE(store->Apply(Engine::PrefsBatch()));
        store->SimulateFailureForTest(true);
        LogCapture log;
        EXPECT_FALSE(store->Apply(Engine::PrefsBatch().SetInt("saved_level_num", 5).SetInt("saved_level_raw", 4)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("saved_level_num"), 4);
    EXPECT_EQ(store->GetInt("saved_level_raw"), 3);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetString("skin"), "new");
    EXPECT_FALSE(store->HasKey("gone"));
}

// Writes from several owners that belong together: another connection (what a
// crash would leave) sees none of them until the outermost transaction ends,
// the writer reads its own at once, and a batch inside joins them.
TEST(PrefsStore, WritesThatBelongTogetherLandWhenTheOutermostTransactionEnds) {
    PrefsTestDir dir;
    const auto file = dir / "prefs.sqlite";
    auto store = PrefsStore::Open(file);
    auto onDisk = [&](const char* key) { return PrefsStore::OpenReadOnly(file)->GetInt(key, -1); };
    {
        Engine::PrefsTransaction outer(store.get());
        store->SetInt("skin", 1);
        {
            Engine::PrefsTransaction inner(store.get());
            EXPECT_TRUE(store->Apply(Engine::PrefsBatch().SetInt("progress", 0).SetInt("rounds", 2)));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(store->GetInt("rounds"), 2);
        EXPECT_EQ(onDisk("skin"), -1);
        EXPECT_EQ(onDisk("rounds"), -1) << "the inner end commits nothing";
    }
    EXPECT_EQ(onDisk("skin"), 1);
    EXPECT_EQ(onDisk("progress"), 0);
    EXPECT_EQ(onDisk("rounds"), 2);
    Engine::PrefsTransaction none(nullptr);
    EXPECT_TRUE(none.Commit());
}

// One failed write, alone or in a batch, takes back every write that belongs
// with it (with an error line), and the store writes normally afterwards.
TEST(PrefsStore, AFailedWriteTakesBackEveryWriteThatBelongsWithIt) {
    const std::function<void(PrefsStore&)> failures[] = {
        [](PrefsStore& s) { s.SetInt("rounds", 2); },
        [](PrefsStore& s) { s.Apply(Engine::PrefsBatch().SetInt("rounds", 2).SetInt("progress", 0)); },
    };
    for (const auto& fail : failures) {
        PrefsTestDir dir;
        auto store = PrefsStore::Open(dir / "prefs.sqlite");
        store->SetInt("skin", 0);
        LogCapture log;
        Engine::PrefsTransaction together(store.get());
        store->SetInt("skin", 1);
        store->SimulateFailureForTest(true);
        fail(*store);
        store->SimulateFailureForTest(false);
        store->SetInt("progress", 5);
        EXPECT_FALSE(together.Commit());
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(store->GetInt("skin"), 0);
        EXPECT_FALSE(store->HasKey("progress"));
        EXPECT_TRUE(store->SetInt("after", 1));
        EXPECT_EQ(PrefsStore::OpenReadOnly(dir / "prefs.sqlite")->GetInt("after"), 1);
    }
}
