// The facade and its two back-ends: the buffered JSON Lines client (only once
// activated) and the SQLite store that gets every event.
#include "game/services/Analytic.h"
#include "game/services/EngineAnalyticsService.h"
#include "game/services/MobileAnalyticsClient.h"

#include "engine/log/LogCapture.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace Game;

namespace {

using Pairs = std::vector<std::pair<std::string, AnalyticsValue>>;

// Checks where analytics events end up when sent through the facade or straight to a back-end. The
// fixture opens a store in a temporary folder and lends it to the facade by plain pointer, so the
// facade must be detached or given a new store whenever the old one is closed. Results are read
// back from the outside, as lines of the client's file or rows of the store. The later tests
// damage, lock or block those files and check that events are kept and that the log reports the
// trouble.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class AnalyticTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = EngineAnalyticsService::Open(dir);
        analytic.SetEngineService(engine.get());
    }
    void TearDown() override {
        // Detaches the facade before the store is destroyed, since it holds only a plain pointer.
        analytic.SetEngineService(nullptr);
        engine.reset();
    }
    WyTest::TestFolder folder{"wy-analytics"};
    const fs::path dir = folder.Path();
    std::unique_ptr<EngineAnalyticsService> engine;
    Analytic analytic;  // the engine service only, unless a test gives it a client
};

TEST_F(AnalyticTest, BeforeActivationOnlyTheEngineServiceGetsEvents) {
    MobileAnalyticsClient client(dir);
    Analytic withClient(&client, engine.get());
    // One parameter is a string and one a number, to show that the stored JSON keeps the types:
    // "2" stays quoted and 1 does not.
    withClient.Send("level_start", AnalyticsParams{{"level", std::string("2")}, {"raw_level", 1}});
    withClient.SendBufferForce();
    EXPECT_EQ(client.Buffered(), 0u);
    auto rows = engine->ReadAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "level_start");
    EXPECT_EQ(rows[0].params, R"({"level":"2","raw_level":1})");
    // Even a forced send leaves no file behind, because nothing was buffered before activation.
    EXPECT_FALSE(fs::exists(dir / "analytics" / "events.jsonl"));
}

TEST_F(AnalyticTest, MobileClientWritesItsBufferWhenForcedWhenFullAndOnExit) {
    {
        // A buffer of three events makes the automatic send easy to reach.
        MobileAnalyticsClient client(dir, 3);
        Analytic withClient(&client, engine.get());
        withClient.Send("before activation");
        client.Activate();
        withClient.Send("a");
        withClient.Send("b", AnalyticsParams{{"connection", true}});
        // Two events are waiting, one short of a full buffer. ReadLines also gives no lines for a
        // missing file, so this holds whether or not the client has created it yet.
        EXPECT_EQ(ReadLines(client.File()).size(), 0u) << "still buffered";
        withClient.SendBufferForce();
        EXPECT_EQ(ReadLines(client.File()), (std::vector<std::string>{R"({"event":"a","params":{}})",
                                                                      R"({"event":"b","params":{"connection":true}})"}));
        // The forced send emptied the buffer, so these three fill it again and the third triggers
        // the write: 2 + 3 lines.
        for (const char* n : {"c", "d", "e"}) withClient.Send(n);
        EXPECT_EQ(ReadLines(client.File()).size(), 5u) << "a full buffer is sent";
        withClient.Send("f");
    }
    // The path is spelled out because the client is already destroyed. Its destructor wrote "f",
    // the sixth line.
    auto lines = ReadLines(dir / "analytics" / "events.jsonl");
    ASSERT_EQ(lines.size(), 6u) << "the rest is sent when the client goes away";
    EXPECT_EQ(lines.back(), R"({"event":"f","params":{}})");
    // The seventh is the event sent before activation, which the client never wrote.
    EXPECT_EQ(engine->ReadAll().size(), 7u) << "the engine service had every event";
}

TEST_F(AnalyticTest, AnUnwritableFileKeepsTheBuffer) {
    Engine::LogCapture log;
    fs::create_directories(dir);
    // A plain file takes the name of the client's folder, so neither the folder nor the events
    // file in it can be created.
    std::ofstream(dir / "analytics") << "a file where the folder should be";
    MobileAnalyticsClient client(dir, 10);
    // Goes straight to the client, which is not activated and still buffers the event. The
    // activation check therefore lies on the facade's path and not in ReportEvent.
    client.ReportEvent("x");
    EXPECT_FALSE(client.SendEventsBuffer());
    EXPECT_EQ(client.Buffered(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "events kept for the next send"));
    fs::remove(dir / "analytics");
    EXPECT_TRUE(client.SendEventsBuffer());
    // The event that failed to go out is written once, not lost and not doubled.
    EXPECT_EQ(ReadLines(client.File()).size(), 1u);
}

TEST_F(AnalyticTest, PairsWithARepeatedNameAreRefused) {
    Engine::LogCapture log;
    analytic.Send("video_ads_available", Pairs{{"ad_type", std::string("rewarded")}, {"ad_type", std::string("x")}});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has the parameter \"ad_type\" twice"));
    // The whole event is dropped; it is not stored with just one of the two values.
    EXPECT_TRUE(engine->ReadAll().empty());
    analytic.Send("video_ads_started", Pairs{{"ad_type", std::string("rewarded")}, {"result", std::string("start")}});
    ASSERT_EQ(engine->ReadAll().size(), 1u);
    EXPECT_EQ(engine->ReadAll()[0].params, R"({"ad_type":"rewarded","result":"start"})");
}

TEST_F(AnalyticTest, EventsSurviveReopeningTheStore) {
    analytic.Send("one");
    // The new store opens before the assignment destroys the old one. Until the next line the
    // facade still points at the old store, so nothing may be sent between the two.
    engine = EngineAnalyticsService::Open(dir);
    analytic.SetEngineService(engine.get());
    analytic.Send("two");
    auto rows = engine->ReadAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "one");
}

// A damaged events file, or one with another table layout, is moved aside with
// one warning and events go to a fresh file.
TEST_F(AnalyticTest, UnusableEventsFileIsMovedAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: a database with another events table
    } cases[] = {
        {"garbage", std::string("SQLite format 3") + '\0' + std::string(4096, '\x5a')},
        {"another layout", ""},
    };
    for (const Case& c : cases) {
        // The store must be closed before its folder is deleted, and the facade must let go of it
        // first.
        analytic.SetEngineService(nullptr);
        engine.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "analytics.sqlite";
        if (c.bytes.empty()) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
            // This is a sound database with a table of the expected name but other columns, so it
            // opens without an error and only its layout gives it away.
            sqlite3_exec(db, "CREATE TABLE events (at REAL, what BLOB)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        // A fresh capture for each case keeps the counts separate: one warning, and no error,
        // since the store recovers.
        Engine::LogCapture log;
        engine = EngineAnalyticsService::Open(dir);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << c.name;
        EXPECT_TRUE(fs::exists(dir / "analytics.sqlite.corrupt-1")) << c.name;
        EXPECT_TRUE(engine->CustomEvent("level_start", {}));
        auto rows = engine->ReadAll();
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].name, "level_start");
    }
}

// Another connection holding the events file (a second game, a tool) is not
// damage: a short hold is waited for, a long one leaves events unstored for
// the run, and the file, with every event in it, stays where it is.
TEST_F(AnalyticTest, ABusyEventsFileIsWaitedForAndNeverMovedAside) {
    // The two hold times bracket how long Open waits for a lock: more than 300 ms and less than 3
    // s.
    struct Case {
        const char* name;
        int holdMs;
        bool opens;
    } cases[] = {{"held for a moment", 300, true}, {"held past the wait", 3000, false}};
    for (const Case& c : cases) {
        analytic.SetEngineService(nullptr);
        engine.reset();
        fs::remove_all(dir);
        // The temporary store closes at the end of this statement, so its row is on disk and its
        // connection gone before the other one takes the lock.
        ASSERT_TRUE(EngineAnalyticsService::Open(dir)->CustomEvent("level_start", {}));
        const fs::path file = dir / "analytics.sqlite";
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
        // The exclusive transaction takes the lock at once. In this locking mode the connection
        // keeps it even after COMMIT, so the sqlite3_close in the thread is what frees the file.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
        Engine::LogCapture log(false);
        engine = EngineAnalyticsService::Open(dir);
        // The thread uses this iteration's variables by reference, so it must end before they go.
        // Joining here also means the file is free for the second Open below.
        release.join();
        EXPECT_EQ(engine->IsOpen(), c.opens) << c.name;
        EXPECT_FALSE(fs::exists(dir / "analytics.sqlite.corrupt-1")) << c.name;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "events are not stored"), !c.opens) << c.name;
        // Opens again now that the lock is gone. In the long case this shows that the failed
        // attempt left the file usable and its single row in place.
        engine = EngineAnalyticsService::Open(dir);
        const auto rows = engine->ReadAll();
        ASSERT_EQ(rows.size(), 1u) << c.name << ": the first game's events are kept";
        EXPECT_EQ(rows[0].name, "level_start") << c.name;
    }
}

}  // namespace
