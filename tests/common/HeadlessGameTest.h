#pragma once
// The fixture of a test that plays the whole game headless: a folder of its own
// (`dir`), the options of a scripted run on it, and the run's trace read back.
#include "game/app/GameApp.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace WyTest {

class HeadlessGameTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    /// A headless run of `script` (written to `<name>.json`; none: the autopilot) on the data
    /// folder `data` and `content`, tracing to `<name>.jsonl`.
    Game::GameOptions Options(const std::string& script, const std::string& name = "run") const {
        Game::GameOptions o;
        o.headless = true;
        o.contentDir = content.string();
        o.dataDir = (dir / "data").string();
        if (!script.empty()) {
            std::ofstream(dir / (name + ".json")) << script;
            o.scriptFile = (dir / (name + ".json")).string();
        }
        o.traceFile = (dir / (name + ".jsonl")).string();
        return o;
    }
    /// The trace `<name>.jsonl`, a line each.
    std::vector<Json> Trace(const std::string& name = "run") const {
        std::vector<Json> trace;
        std::ifstream in(dir / (name + ".jsonl"));
        for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
        return trace;
    }
    /// A match, won at 3 s from the debug panel (its full view opened on the bar's handle and
    /// closed again, the bar slid away so that it covers no ad); its screen is up at about 4.7 s.
    static Json WonLevel() {
        return Json::array({Json{{"at", 1.5}, {"send", "start-clicked"}},
                            Json{{"at", 1.7}, {"press", "pointer"}, {"x", 480}, {"y", 73}}, Json{{"at", 2.5}, {"release", "pointer"}},
                            Json{{"at", 3.0}, {"click", "DT Win level"}},
                            Json{{"at", 3.1}, {"press", "pointer"}, {"x", 890}, {"y", 30}}, Json{{"at", 3.15}, {"release", "pointer"}},
                            Json{{"at", 3.3}, {"press", "pointer"}, {"x", 480}, {"y", 73}},
                            Json{{"at", 3.35}, {"move", "pointer"}, {"x", 480}, {"y", 40}},
                            Json{{"at", 3.4}, {"move", "pointer"}, {"x", 480}, {"y", 2}},
                            Json{{"at", 3.45}, {"release", "pointer"}, {"x", 480}, {"y", 2}}});
    }
    /// The lines of `kind`; with `event`, only those whose name (or else state) it is.
    static std::vector<Json> Of(const std::vector<Json>& trace, const std::string& kind, const std::string& event = "") {
        std::vector<Json> out;
        for (const Json& j : trace)
            if (j["kind"] == kind && (event.empty() || j.value("name", j.value("state", "")) == event)) out.push_back(j);
        return out;
    }

    TestFolder folder;
    const std::filesystem::path dir = folder.Path();
    std::filesystem::path content = WY_SOURCE_DIR "/content";  // the game's own
};

}  // namespace WyTest
