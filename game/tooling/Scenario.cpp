/*
 * Reads scenario scripts from JSON into sorted steps and writes them back as JSON. Load fetches
 * the text and hands it to Parse, which gathers the faults it finds into the caller's error list,
 * each with its path in the file, and gives a Scenario only when it added none. ToJson is the way
 * back and leaves out optional settings at their defaults, which Parse fills in again. Both
 * directions share one table of key names, so a key written by one is read by the other.
 */
#include "game/tooling/Scenario.h"

#include "engine/content/FileProblem.h"
#include "game/tooling/PlayerModel.h"

#include "game/flow/EventUIDispatcher.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Game {
namespace {

using Json = nlohmann::json;

// Indexed by the numeric value of Engine::Key, so the names must stand in the enum's order. The
// assert below compares only the counts: two names swapped would still compile and make scripts
// press the wrong key.
const char* KEY_NAMES[] = {"Unknown", "Left", "Right", "Up", "Down", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                           "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1",
                           "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "Space", "Return", "Escape",
                           "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl", "F1", "F2",
                           "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
static_assert(std::size(KEY_NAMES) == static_cast<size_t>(Engine::Key::Count));

// A run longer than a day of game time is a typing slip, not a test.
constexpr double MAX_SECONDS = 24 * 60 * 60;

// The type is tested first because get<double>() throws on a value that is not a number. Zero
// passes, so callers that need a positive duration test for that themselves.
bool IsTime(const Json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0 && j.get<double>() <= MAX_SECONDS;
}

}  // namespace

// A value outside the table gives "Unknown", which Parse refuses as a key name.
const char* Scenario::KeyName(Engine::Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : KEY_NAMES[0];
}

// The ordered JSON type keeps the keys in the order they are set here, so the settings come before
// the steps and "at" comes first in each step.
std::string Scenario::ToJson() const {
    // Times to the microsecond: a step lands on the frame it was taken in.
    auto time = [](double s) { return std::round(s * 1e6) / 1e6; };
    // Hundredths of a pixel, rounded as a double to drop the float's noise: 33.1f widens to
    // 33.0999985 and is written as 33.1.
    auto px = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
    nlohmann::ordered_json root;
    // The seed is optional rather than zero by default, so a seed of 0 is still written.
    if (seed) root["seed"] = *seed;
    if (autopilot) root["autopilot"] = true;
    if (maxMatchSeconds > 0) root["max_match_seconds"] = time(maxMatchSeconds);
    if (!player.empty()) root["player"] = player;
    root["end_at"] = time(endAt);
    root["steps"] = nlohmann::ordered_json::array();
    for (const ScenarioStep& st : steps) {
        nlohmann::ordered_json j{{"at", time(st.at)}};
        bool withPosition = false;
        switch (st.kind) {
            case ScenarioStep::Kind::Send: j["send"] = st.event; break;
            case ScenarioStep::Kind::Click: j["click"] = st.event; break;
            case ScenarioStep::Kind::Break: j["break"] = st.event; break;
            case ScenarioStep::Kind::Background:
                j["app"] = "background";
                j["seconds"] = time(st.seconds);
                break;
            case ScenarioStep::Kind::LowMemory: j["app"] = "low_memory"; break;
            case ScenarioStep::Kind::FocusLost: j["app"] = "focus_lost"; break;
            case ScenarioStep::Kind::Move: j["move"] = "pointer"; withPosition = true; break;
            case ScenarioStep::Kind::Drag:
                // A drag from a button is told apart by its event name and needs "to" for its end.
                // Otherwise the two fractions go out as an array, such as [0.8, 0.2].
                if (!st.event.empty()) {
                    j["drag"] = st.event;
                    j["to"] = st.dragTo;
                } else {
                    j["drag"] = {st.widthFraction, st.dragTo};
                }
                j["seconds"] = time(st.seconds);
                break;
            case ScenarioStep::Kind::Press:
            case ScenarioStep::Kind::Release: {
                const char* k = st.kind == ScenarioStep::Kind::Press ? "press" : "release";
                // A negative fraction means none was given; 0 is the left edge and counts as a
                // position.
                if (st.pointer && st.widthFraction >= 0) j[k] = st.widthFraction;
                else j[k] = st.pointer ? "pointer" : KeyName(st.key);
                // A pointer press by pixels always writes x and y, even at 0, 0. A release writes
                // them only when it has a position of its own, since ScenarioRunner lifts the
                // pointer differently without one.
                withPosition = st.pointer && st.widthFraction < 0 && (st.kind == ScenarioStep::Kind::Press || st.hasPosition);
                break;
            }
        }
        if (withPosition) {
            j["x"] = px(st.position.x);
            j["y"] = px(st.position.y);
        }
        root["steps"].push_back(std::move(j));
    }
    return root.dump(1) + "\n";
}

// The match is exact and case-sensitive: "backspace" gives Unknown. The search starts at 1 because
// entry 0 is the placeholder, not a key.
Engine::Key Scenario::KeyByName(const std::string& name) {
    for (size_t i = 1; i < std::size(KEY_NAMES); ++i)
        if (name == KEY_NAMES[i]) return static_cast<Engine::Key>(i);
    return Engine::Key::Unknown;
}

std::optional<Scenario> Scenario::Load(const std::string& file, Engine::ContentErrors& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.Add(file, "", "cannot read the script file: " + Engine::WhyUnreadable(file));
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, and Parse then reports it as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file, errors);
}

// Only bad syntax or a root that is not an object ends the check at once. Other faults are noted
// and the reading goes on, so that one run shows an author as many of them as possible.
std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& file, Engine::ContentErrors& errors) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {  // bad syntax, or a number too large for a double
        errors.Add(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    // The list belongs to the caller and may already hold errors from elsewhere, so success is
    // judged by whether the count grew.
    const size_t before = errors.Count();
    if (!root.is_object()) {
        errors.Add(file, "", "expected an object {\"seed\", \"end_at\", \"steps\"}");
        return std::nullopt;
    }
    Scenario s;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "seed" && it.key() != "end_at" && it.key() != "steps" && it.key() != "autopilot" &&
            it.key() != "max_match_seconds" && it.key() != "player" &&
            !it.key().starts_with("//"))  // "//..." keys are comments, as in content
            errors.Add(file, "/" + it.key(),
                       "unknown key (expected \"seed\", \"end_at\", \"steps\", \"autopilot\", \"max_match_seconds\" or \"player\")");
    if (root.contains("autopilot")) {
        if (root["autopilot"].is_boolean()) s.autopilot = root["autopilot"].get<bool>();
        else errors.Add(file, "/autopilot", "expected true or false");
    }
    if (root.contains("player")) {
        // The string test must come first, as get<std::string>() throws on other types.
        if (root["player"].is_string() && PlayerModel::Named(root["player"].get<std::string>())) s.player = root["player"];
        else errors.Add(file, "/player", "expected one of " + PlayerModel::Names());
    }
    if (root.contains("max_match_seconds")) {
        // Zero is refused because maxMatchSeconds uses 0 for "not set".
        if (IsTime(root["max_match_seconds"]) && root["max_match_seconds"].get<double>() > 0)
            s.maxMatchSeconds = root["max_match_seconds"].get<float>();
        else errors.Add(file, "/max_match_seconds", "expected a number of seconds above 0, at most 86400");
    }
    if (root.contains("seed")) {
        // A number written with a fraction, such as 7.0, is a float to the JSON library and is
        // refused.
        if (root["seed"].is_number_integer()) s.seed = root["seed"].get<long long>();
        else errors.Add(file, "/seed", "expected an integer");
    }
    if (!root.contains("end_at")) errors.Add(file, "/end_at", "missing: the game time in seconds at which the run ends");
    else if (!IsTime(root["end_at"])) errors.Add(file, "/end_at", "expected a number of seconds from 0 to 86400");
    else s.endAt = root["end_at"].get<float>();
    if (!root.contains("steps") || !root["steps"].is_array()) {
        errors.Add(file, "/steps", "expected an array of steps");
    } else {
        const Json& steps = root["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string at = "/steps/" + std::to_string(i);
            const Json& j = steps[i];
            if (!j.is_object()) {
                errors.Add(file, at, "expected an object {\"at\", \"send\" | \"press\" | \"release\" | \"click\" | \"break\"}");
                continue;
            }
            ScenarioStep step;
            // Kept in the step, for example "run.json:/steps/3", so that ScenarioRunner can point
            // at the step when it fails during the run.
            step.where = file + ":" + at;
            if (!j.contains("at") || !IsTime(j["at"])) errors.Add(file, at + "/at", "expected a number of seconds from 0 to 86400");
            else step.at = j["at"].get<float>();
            // endAt is still 0 when "end_at" was missing or wrong; without the first test each
            // later step would add a misleading error on top of that one.
            if (s.endAt > 0 && step.at > s.endAt) errors.Add(file, at + "/at", "after \"end_at\": the step would never run");
            int kinds = 0;
            // The branches below take the first kind they find, so a step such as {"press": "A",
            // "release": "A"}, which counts 2, must be turned away here.
            for (const char* k : {"send", "press", "release", "click", "break", "move", "drag", "app"}) kinds += j.contains(k) ? 1 : 0;
            if (kinds != 1) {
                errors.Add(file, at,
                           "expected exactly one of \"send\", \"press\", \"release\", \"move\", \"drag\", \"click\", \"break\" or \"app\"");
                continue;
            }
            // Unlike the root, a step takes no "//" comment keys.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "at" && it.key() != "send" && it.key() != "press" && it.key() != "release" &&
                    it.key() != "click" && it.key() != "break" && it.key() != "move" && it.key() != "x" &&
                    it.key() != "y" && it.key() != "drag" && it.key() != "to" && it.key() != "seconds" &&
                    it.key() != "app")
                    errors.Add(file, at + "/" + it.key(), "unknown key");
            // The pointer's position: a press or move of "pointer" needs none (0, 0), a release may say it.
            auto readPosition = [&] {
                // An axis left out stays 0, and either one alone sets hasPosition: {"release":
                // "pointer", "x": 100} lifts the pointer at 100, 0.
                float xy[2] = {0, 0};
                for (int c = 0; c < 2; ++c) {
                    const char* axis = c == 0 ? "x" : "y";
                    if (!j.contains(axis)) continue;
                    step.hasPosition = true;
                    if (j[axis].is_number() && std::isfinite(j[axis].get<double>())) xy[c] = j[axis].get<float>();
                    else errors.Add(file, at + "/" + axis, "expected a number of px");
                }
                step.position = {xy[0], xy[1]};
            };
            if (j.contains("to") && !(j.contains("drag") && j["drag"].is_string()))
                errors.Add(file, at + "/to", "only a drag from a button takes \"to\"");
            if (j.contains("seconds") && !j.contains("drag") && !j.contains("app"))
                errors.Add(file, at + "/seconds", "only a drag or an app step takes seconds");
            // Comparing a JSON value with a string is simply false for other types, so "app" needs
            // no type test.
            if (j.contains("app") && (j["app"] == "low_memory" || j["app"] == "focus_lost")) {
                step.kind = j["app"] == "low_memory" ? ScenarioStep::Kind::LowMemory : ScenarioStep::Kind::FocusLost;
                if (j.contains("seconds")) errors.Add(file, at + "/seconds", "only a background step takes seconds");
            } else if (j.contains("app")) {
                // Any other "app" value lands here too, and a wrong one is reported just below.
                step.kind = ScenarioStep::Kind::Background;
                step.seconds = 3;
                if (j["app"] != "background")
                    errors.Add(file, at + "/app", "expected \"background\", \"focus_lost\" or \"low_memory\"");
                if (j.contains("seconds")) {
                    if (IsTime(j["seconds"]) && j["seconds"].get<double>() > 0) step.seconds = j["seconds"].get<float>();
                    else errors.Add(file, at + "/seconds", "expected a number of seconds above 0");
                }
            } else if (j.contains("drag")) {
                step.kind = ScenarioStep::Kind::Drag;
                step.pointer = true;
                // The default when "seconds" is absent.
                step.seconds = 0.3f;
                const Json& d = j["drag"];
                auto fraction = [](const Json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1; };
                // The button form leaves widthFraction at -1, because the start is looked up from
                // the button when the drag begins.
                if (d.is_string()) {
                    // {"drag": "RandomButton", "to": 0.2}: from the button's middle, sideways to 20 % of the width.
                    if (d.get<std::string>().empty()) errors.Add(file, at + "/drag", "expected the name of a button's entity");
                    else step.event = d.get<std::string>();
                    if (!j.contains("to") || !fraction(j["to"]))
                        errors.Add(file, at + "/to", "expected the fraction of the screen width the drag ends at, from 0 to 1");
                    else step.dragTo = j["to"].get<float>();
                } else if (!d.is_array() || d.size() != 2 || !fraction(d[0]) || !fraction(d[1])) {
                    errors.Add(file, at + "/drag",
                               "expected [from, to]: two fractions of the screen width from 0 to 1, or a button's name");
                } else {
                    // For [0.8, 0.2] the finger goes down at 80 % of the width and lifts at 20 %.
                    step.widthFraction = d[0].get<float>();
                    step.dragTo = d[1].get<float>();
                }
                if (j.contains("seconds")) {
                    // Zero is refused because ScenarioRunner divides the elapsed time by this to
                    // place the finger.
                    if (IsTime(j["seconds"]) && j["seconds"].get<double>() > 0) step.seconds = j["seconds"].get<float>();
                    else errors.Add(file, at + "/seconds", "expected a number of seconds above 0");
                }
            } else if (j.contains("move")) {
                step.kind = ScenarioStep::Kind::Move;
                step.pointer = true;
                if (j["move"] != "pointer") errors.Add(file, at + "/move", "expected \"pointer\"");
                readPosition();
            } else if (j.contains("click") || j.contains("break")) {
                // Both kinds carry one non-empty string in event, so they share the check and
                // differ only in the message.
                const bool click = j.contains("click");
                const char* k = click ? "click" : "break";
                step.kind = click ? ScenarioStep::Kind::Click : ScenarioStep::Kind::Break;
                if (!j[k].is_string() || j[k].get<std::string>().empty())
                    errors.Add(file, at + "/" + k, click ? "expected the name of a button's entity" : "expected a placement");
                else step.event = j[k].get<std::string>();
            } else if (j.contains("send")) {
                step.kind = ScenarioStep::Kind::Send;
                if (!j["send"].is_string() || j["send"].get<std::string>().empty())
                    errors.Add(file, at + "/send", "expected a UI event name");
                else if (!EventUIDispatcher::IsKnownName(j["send"].get<std::string>()))
                    errors.Add(file, at + "/send", "unknown UI event \"" + j["send"].get<std::string>() +
                                                       "\" (start-clicked, level-loaded, died, ToMenu, Exit, "
                                                       "back-clicked, settings-clicked, garage-clicked, store-clicked)");
                else step.event = j["send"].get<std::string>();
            } else {
                // Exactly one kind is present and the others are handled above, so this is a press
                // or a release.
                const char* k = j.contains("press") ? "press" : "release";
                step.kind = j.contains("press") ? ScenarioStep::Kind::Press : ScenarioStep::Kind::Release;
                const Json& v = j[k];
                if (step.kind == ScenarioStep::Kind::Press && v.is_number()) {
                    // {"press": 0.85}: the pointer goes down (and stays) at that fraction of the width.
                    step.pointer = true;
                    step.widthFraction = v.get<float>();
                    if (!(step.widthFraction >= 0.0f && step.widthFraction <= 1.0f))
                        errors.Add(file, at + "/press", "expected a fraction of the screen width from 0 to 1");
                } else if (step.kind == ScenarioStep::Kind::Release && v.is_boolean()) {
                    // {"release": true}: the pointer comes up.
                    step.pointer = true;
                    // Leaves hasPosition false, just as {"release": "pointer"} without x and y
                    // does; ToJson writes both in that second form.
                    if (!v.get<bool>()) errors.Add(file, at + "/release", "expected true (or a key name, or \"pointer\")");
                } else if (!v.is_string()) {
                    errors.Add(file, at + "/" + k, "expected a key name, \"pointer\", a fraction of the width (press) or true (release)");
                } else if (v.get<std::string>() == "pointer") {
                    step.pointer = true;
                    readPosition();
                } else {
                    // The name "Unknown" itself is refused too, since it gives the same value as a
                    // name not found.
                    step.key = KeyByName(v.get<std::string>());
                    if (step.key == Engine::Key::Unknown)
                        errors.Add(file, at + "/" + k, "unknown key \"" + v.get<std::string>() +
                                                           "\" (Left, Right, Up, Down, A-Z, Num0-Num9, Space, Return, "
                                                           "Escape, Backspace, Tab, F1-F12 ... or \"pointer\")");
                }
            }
            // A step with a faulty value is added as well; that does no harm, because the whole
            // script is dropped below.
            s.steps.push_back(step);
        }
    }
    if (errors.Count() != before) return std::nullopt;
    // ScenarioRunner walks the steps with one index and stops at the first not yet due, so they
    // must be in time order: steps at 5, 6 and 5.5 run as 5, 5.5, 6. The sort is stable so that a
    // key press and a click at the same time keep the order they were written in.
    std::stable_sort(s.steps.begin(), s.steps.end(), [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
    return s;
}

}  // namespace Game
