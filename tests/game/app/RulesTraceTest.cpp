// What is only seen or heard never changes the game: a seeded match plays the
// same with the sound on or off, on the capture device, and at every render
// quality. Its trace without the lines of what was heard or the quality chosen
// (the rules' trace) is the same line for line.
#include "game/app/GameApp.h"

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "game/ui/UISettings.h"
#include "libs/audio/AudioManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Setting {
    std::string name;
    bool soundOn;
    bool captureAudio;
    const char* quality;
};

class RulesTrace : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wy-rules-trace-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// One seeded autopilot match on the real content under `s`: its trace lines.
    std::vector<Json> Play(const Setting& s) {
        const fs::path data = dir / (s.name + std::to_string(++_runs));  // a fresh save: the same level
        fs::create_directories(data);
        {
            auto prefs = Engine::PrefsStore::Open(data / "prefs.sqlite");
            prefs->SetInt("privacy_viewed", 1);
            // Both switches, as the settings' toggle leaves them.
            prefs->SetInt(Game::UISettings::SOUND_VOLUME, s.soundOn ? 1 : 0);
            prefs->SetInt(Velmor::Audio::AudioManager::SOUND_ON_PREF_NAME, s.soundOn ? 1 : 0);
        }
        Game::GameOptions o;
        o.headless = true;
        o.contentDir = WY_SOURCE_DIR "/content";
        o.dataDir = data.string();
        o.traceFile = (data / "trace.jsonl").string();
        o.seed = 7;
        o.matches = 1;
        o.maxMatchSeconds = 45;
        o.quality = s.quality;
        o.captureAudio = s.captureAudio;
        o.debugPanel = false;
        EXPECT_EQ(Game::GameApp(o).Run(), 0) << s.name;
        std::vector<Json> trace;
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
        return trace;
    }
    static std::vector<std::string> Rules(const std::vector<Json>& trace) {
        std::vector<std::string> out;
        for (const Json& j : trace)
            if (j["kind"] != "sound" && j["kind"] != "quality") out.push_back(j.dump());
        return out;
    }
    static size_t Count(const std::vector<Json>& trace, const char* kind) {
        size_t n = 0;
        for (const Json& j : trace) n += j["kind"] == kind;
        return n;
    }

    fs::path dir;
    int _runs = 0;
};

TEST_F(RulesTrace, SoundAndQualityChangeNothingOfASeededMatch) {
    Engine::LogCapture log(false);
    const Setting settings[] = {{"heard", true, false, "high"},
                                {"silent", false, false, "high"},
                                {"captured", true, true, "high"},
                                {"medium", true, false, "medium"},
                                {"low", true, false, "low"}};
    const std::vector<Json> first = Play(settings[0]);
    const std::vector<std::string> rules = Rules(first);
    ASSERT_GT(Count(first, "car_hit"), 0u) << "the cars met: shakes and clips were drawn";
    ASSERT_GT(Count(first, "sound"), 0u);
    for (const Setting& s : settings) {
        const std::vector<Json> trace = Play(s);
        EXPECT_EQ(Count(trace, "sound") > 0, s.soundOn) << s.name;
        const std::vector<std::string> other = Rules(trace);
        ASSERT_EQ(other.size(), rules.size()) << s.name;
        for (size_t i = 0; i < rules.size(); ++i) ASSERT_EQ(other[i], rules[i]) << s.name << ", line " << i;
    }
}

}  // namespace
