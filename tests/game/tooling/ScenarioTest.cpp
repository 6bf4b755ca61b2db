// Script checking: a good script in "at" order, and every fault located.
#include "game/tooling/Scenario.h"

#include <gtest/gtest.h>

using Game::Scenario;
using Game::ScenarioStep;

namespace {

// The steps stand in the file at 5, 1, 4 and 4 seconds and must come out as 1, 4, 4, 5. Everything
// below indexes the sorted list, not the file's.
TEST(Scenario, ReadsStepsInTheOrderOfTheirTime) {
    Engine::ContentErrors errors;
    auto s = Scenario::Parse(R"({"seed": 9, "end_at": 10, "steps": [
        {"at": 5, "release": "pointer"},
        {"at": 1, "send": "start-clicked"},
        {"at": 4, "press": "pointer", "x": 100, "y": 300},
        {"at": 4, "press": "Backspace"}]})",
                             "s.json", errors);
    ASSERT_TRUE(s) << errors.ToString();
    EXPECT_EQ(*s->seed, 9);
    EXPECT_EQ(s->endAt, 10.0f);
    // An ASSERT, since the lines after it index steps 0 to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(s->steps.size(), 4u);
    EXPECT_EQ(s->steps[0].event, "start-clicked");
    // Both steps at 4 s: the pointer press is written before Backspace, so it must stay before it.
    // An unstable sort could swap the two.
    EXPECT_TRUE(s->steps[1].pointer);
    EXPECT_EQ(s->steps[1].position, Engine::Vec2(100, 300));
    EXPECT_EQ(s->steps[2].key, Engine::Key::Backspace) << "ties keep the file's order";
    EXPECT_EQ(s->steps[3].kind, ScenarioStep::Kind::Release);
}

// A number as the value of "press" means the pointer at that share of the screen's width, and
// "release": true needs no name to mean the pointer. Neither step gives x or y.
TEST(Scenario, APressAtAFractionOfTheWidthHoldsThePointerUntilReleased) {
    Engine::ContentErrors errors;
    auto s = Scenario::Parse(R"({"end_at": 10, "steps": [{"at": 4, "press": 0.85}, {"at": 6, "release": true}]})",
                             "s.json", errors);
    ASSERT_TRUE(s) << errors.ToString();
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_TRUE(s->steps[0].pointer);
    EXPECT_FLOAT_EQ(s->steps[0].widthFraction, 0.85f);
    EXPECT_EQ(s->steps[1].kind, ScenarioStep::Kind::Release);
    EXPECT_TRUE(s->steps[1].pointer);
}

// Each text holds a fault and must be refused with an error that names the file, the place and the
// reason. The two large numbers fail at different stages: 1e999 does not fit a double, so the JSON
// parser itself rejects it and there is no path, while 1e30 parses and is then turned down by the
// limit of 86400 seconds at "/end_at".
TEST(Scenario, FaultsAreLocated) {
    struct Case {
        const char* text;
        // Compared whole. An empty path stands for the document itself, and a missing key is
        // located where it should have been: a step without "at" gives "/steps/0/at", a button
        // drag without its target "/steps/0/to".
        const char* path;
        // Only a part of the message: "seconds from 0" is enough for -1, although the full text
        // goes on with the upper limit. Rewording a message in the parser breaks a case only if
        // this part changes.
        const char* what;
    } cases[] = {
        {"{", "", "not valid JSON"},
        {"[]", "", "expected an object"},
        {R"({"end_at": 1e999, "steps": []})", "", "not valid JSON"},
        {R"({"steps": []})", "/end_at", "missing"},
        {R"({"end_at": -1, "steps": []})", "/end_at", "seconds from 0"},
        {R"({"end_at": 1e30, "steps": []})", "/end_at", "seconds from 0 to 86400"},
        {R"({"end_at": 1, "steps": [], "speed": 2})", "/speed", "unknown key"},
        {R"({"end_at": 1, "seed": 1.5, "steps": []})", "/seed", "integer"},
        {R"({"end_at": 5, "steps": [{"send": "x"}]})", "/steps/0/at", "seconds"},
        {R"({"end_at": 5, "steps": [{"at": 6, "send": "x"}]})", "/steps/0/at", "after \"end_at\""},
        {R"({"end_at": 5, "steps": [{"at": 1, "send": "x", "press": "A"}]})", "/steps/0", "exactly one"},
        {R"({"end_at": 5, "steps": [{"at": 1}]})", "/steps/0", "exactly one"},
        {R"({"end_at": 5, "steps": [{"at": 1, "send": ""}]})", "/steps/0/send", "UI event name"},
        {R"({"end_at": 5, "steps": [{"at": 1, "send": "ToMenu"}, {"at": 2, "send": "start-clikced"}]})", "/steps/1/send",
         "unknown UI event \"start-clikced\""},
        {R"({"end_at": 5, "steps": [{"at": 1, "release": "Warp"}]})", "/steps/0/release", "unknown key \"Warp\""},
        {R"({"end_at": 5, "steps": [{"at": 1, "press": "pointer", "x": "left"}]})", "/steps/0/x", "px"},
        {R"({"end_at": 5, "steps": [3]})", "/steps/0", "expected an object"},
        {R"({"end_at": 5, "steps": [{"at": 1, "press": 1.5}]})", "/steps/0/press", "fraction of the screen width"},
        {R"({"end_at": 5, "steps": [{"at": 1, "release": false}]})", "/steps/0/release", "expected true"},
        {R"({"end_at": 5, "steps": [{"at": 1, "click": ""}]})", "/steps/0/click", "name of a button's entity"},
        {R"({"end_at": 5, "steps": [{"at": 1, "click": "Start", "send": "x"}]})", "/steps/0", "exactly one"},
        {R"({"end_at": 5, "steps": [{"at": 1, "move": "Space", "x": 3}]})", "/steps/0/move", "expected \"pointer\""},
        {R"({"end_at": 5, "steps": [{"at": 1, "move": "pointer", "y": null}]})", "/steps/0/y", "px"},
        {R"({"end_at": 5, "autopilot": 1, "steps": []})", "/autopilot", "true or false"},
        {R"({"end_at": 5, "max_match_seconds": 0, "steps": []})", "/max_match_seconds", "above 0"},
        {R"({"end_at": 5, "steps": [{"at": 1, "drag": 0.8}]})", "/steps/0/drag", "[from, to]"},
        {R"({"end_at": 5, "steps": [{"at": 1, "drag": [0.8, 1.2]}]})", "/steps/0/drag", "fractions of the screen width"},
        {R"({"end_at": 5, "steps": [{"at": 1, "drag": [0.8, 0.2], "seconds": 0}]})", "/steps/0/seconds", "above 0"},
        {R"({"end_at": 5, "steps": [{"at": 1, "drag": "RandomButton"}]})", "/steps/0/to", "fraction of the screen width"},
        {R"({"end_at": 5, "steps": [{"at": 1, "drag": [0.8, 0.2], "to": 0.1}]})", "/steps/0/to", "only a drag from a button"},
        {R"({"end_at": 5, "steps": [{"at": 1, "press": 0.5, "seconds": 1}]})", "/steps/0/seconds", "only a drag"},
        {R"({"end_at": 5, "steps": [{"at": 1, "app": "quit"}]})", "/steps/0/app", "expected \"background\", \"focus_lost\" or \"low_memory\""},
        {R"({"end_at": 5, "steps": [{"at": 1, "app": "focus_lost", "seconds": 2}]})", "/steps/0/seconds", "only a background step"},
        {R"({"end_at": 5, "steps": [{"at": 1, "app": "low_memory", "seconds": 2}]})", "/steps/0/seconds", "only a background step"},
        {R"({"end_at": 5, "steps": [{"at": 1, "app": "background", "seconds": -2}]})", "/steps/0/seconds", "above 0"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that an error left by one text cannot satisfy the next.
        Engine::ContentErrors errors;
        EXPECT_FALSE(Scenario::Parse(c.text, "bad.json", errors)) << c.text;
        // Stops the whole test, not just this case, so the cases after it are not tried.
        ASSERT_FALSE(errors.Empty()) << c.text;
        bool found = false;
        // One matching error is enough and others beside it are allowed. File, path and message
        // part must all match in the same error, not spread over several.
        for (auto& e : errors.items) found |= e.file == "bad.json" && e.path == c.path && e.message.find(c.what) != std::string::npos;
        EXPECT_TRUE(found) << c.text << " → " << errors.ToString();
    }
}

// Parse, write with ToJson, parse again, then compare the two results field by field. The script
// mixes the forms a step can take, so a new kind of step or a new field belongs both in this text
// and in the comparison below, or its writing goes unchecked.
TEST(Scenario, AWrittenScriptReadsBackAsTheSameRun) {
    Engine::ContentErrors errors;
    auto s = Scenario::Parse(R"({"seed": 4, "autopilot": true, "max_match_seconds": 30, "end_at": 20, "steps": [
        {"at": 0.5, "send": "start-clicked"}, {"at": 1, "click": "SettingsButton"}, {"at": 2, "break": "next_level"},
        {"at": 3, "press": "pointer", "x": 10.5, "y": 20}, {"at": 3.25, "move": "pointer", "x": 40, "y": 21},
        {"at": 4, "release": "pointer", "x": 41, "y": 22}, {"at": 5, "release": "pointer"},
        {"at": 6, "press": 0.25}, {"at": 7, "press": "Left"}, {"at": 7.5, "release": "Left"},
        {"at": 8, "drag": [0.8, 0.2], "seconds": 0.4}, {"at": 8.5, "app": "background", "seconds": 2}, {"at": 8.7, "app": "low_memory"}, {"at": 8.8, "app": "focus_lost"},
        {"at": 9, "drag": [0.1, 0.9]}, {"at": 9.5, "drag": "RandomButton", "to": 0.25}]})",
                             "s.json", errors);
    ASSERT_TRUE(s) << errors.ToString();
    auto back = Scenario::Parse(s->ToJson(), "back.json", errors);
    ASSERT_TRUE(back) << errors.ToString() << s->ToJson();
    EXPECT_EQ(back->seed, s->seed);
    // Autopilot and the match limit are compared with the script's own values instead of with the
    // first parse. If both parses dropped them, comparing the two results would show nothing.
    EXPECT_TRUE(back->autopilot);
    EXPECT_EQ(back->maxMatchSeconds, 30.0f);
    EXPECT_EQ(back->endAt, s->endAt);
    // Needed before the loop, which uses one index for both lists.
    ASSERT_EQ(back->steps.size(), s->steps.size());
    // Every field is compared for every step, also those its kind has no use for, so the defaults
    // have to survive the trip as well. The script is already in time order, so index i is the
    // same step in the text and in both lists.
    for (size_t i = 0; i < s->steps.size(); ++i) {
        const ScenarioStep &a = s->steps[i], &b = back->steps[i];
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_FLOAT_EQ(b.at, a.at) << i;
        EXPECT_EQ(b.event, a.event) << i;
        EXPECT_EQ(b.pointer, a.pointer) << i;
        EXPECT_EQ(b.key, a.key) << i;
        EXPECT_EQ(b.position, a.position) << i;
        // The pointer release at 4 s gives x and y and the one at 5 s does not. A writer that
        // always or never put them out would turn one into the other.
        EXPECT_EQ(b.hasPosition, a.hasPosition) << i;
        // Fractions such as 0.8 have no exact binary form and pass through text here, so these
        // fields are compared to within a few float steps.
        EXPECT_FLOAT_EQ(b.widthFraction, a.widthFraction) << i;
        EXPECT_FLOAT_EQ(b.dragTo, a.dragTo) << i;
        EXPECT_FLOAT_EQ(b.seconds, a.seconds) << i;
    }
    // The last step is the button drag at 9.5 s, written without "seconds". The loop has only
    // shown that both parses agree; this pins the default itself.
    EXPECT_FLOAT_EQ(back->steps.back().seconds, 0.3f) << "a drag takes 0.3 s unless it says";
}

// Exactly one error: a file that cannot be read must not also be reported as bad JSON or as
// lacking its keys.
TEST(Scenario, AMissingFileIsAnError) {
    Engine::ContentErrors errors;
    EXPECT_FALSE(Scenario::Load("/nonexistent/script.json", errors));
    EXPECT_EQ(errors.Count(), 1u);
}

}  // namespace
