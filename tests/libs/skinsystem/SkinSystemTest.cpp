// The skin catalogue: record format, load rules, selection and filters.
#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>

using namespace Velmor::SkinSystem;
namespace fs = std::filesystem;

namespace {

// A kind of skin with state of its own, to check the record's order.
class PaintSkin final : public Skin {
    WY_ASSET(PaintSkin)

public:
    // Tests that never restore a paint see this value in the saved record, as in
    // "Paint#red|IsAvailable#True|".
    std::string paint = "red";
    // Copies the whole PaintSkin and not just its base, so a catalogue entry keeps its paint and
    // can be cast back to PaintSkin.
    std::shared_ptr<Skin> Clone() const override { return std::make_shared<PaintSkin>(*this); }

protected:
    // These pairs come first in the saved record; IsAvailable follows them.
    SkinState GetCurrentState() const override { return {{"Paint", paint}}; }
    void SetCurrentState(const SkinState& state) override {
        // A record without the key leaves the paint as it was, so a record such as
        // "IsAvailable#True|" is still usable.
        if (auto* p = FindState(state, "Paint")) paint = *p;
    }
};

class SkinSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(_root / "skins");
        _registry.RegisterAsset<PaintSkin>();
        _prefs = Engine::PrefsStore::OpenInMemory();
    }

    // The JSON is put together as plain text: groups must already be a JSON array, and an id must
    // not contain characters that need escaping. Writing to the same file name again replaces the
    // earlier skin, which the table tests use between cases.
    void WriteSkin(const std::string& file, const std::string& id, bool available, int numId = 0,
                   const std::string& groups = "[]", bool ignorePrefs = false) {
        std::ofstream(_root / "skins" / file) << R"({"asset": "PaintSkin", "_id": ")" << id << R"(", "_numId": )"
                                              << numId << R"(, "_isAvailable": )" << (available ? "true" : "false")
                                              << R"(, "_groups": )" << groups
                                              << R"(, "_isIgnorePrefs": )" << (ignorePrefs ? "true" : "false") << "}";
    }

    // A fresh scene and skin system over the same prefs, as after a restart.
    SkinSystem& Start(const std::string& byDefault = "") {
        // The order matters: the subscription and the old scene go before the library is replaced,
        // because the scene was given a raw pointer to that library.
        _subChanged.Reset();
        _scene.reset();
        // A new library is made for each start, so skin files rewritten by the test are read
        // again.
        _library = std::make_unique<Engine::ContentLibrary>(_root, _registry);
        _scene = std::make_unique<Engine::Scene>();
        _scene->SetContent(_library.get());
        _scene->GetContainer().Bind(*_prefs);
        auto& e = _scene->CreateEntity("Garage");
        // The entity is inactive until the default skin is set and the listener subscribed, so the
        // selection made on loading is heard in _changed.
        e.SetActive(false);
        auto& system = e.AddComponent<SkinSystem>();
        system.SetSkinByDefault(byDefault);
        _changed.clear();
        _subChanged = system.CurrentSkinChanged.Subscribe([this](Skin& s) { _changed.push_back(s.Id()); });
        e.SetActive(true);
        return system;
    }

    WyTest::TestFolder _folder{"wy-skins"};
    const fs::path _root = _folder.Path();
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<Engine::ContentLibrary> _library;
    std::unique_ptr<Engine::Scene> _scene;
    std::vector<std::string> _changed;
    // Declared last and so destroyed first, while the scene with the skin system still exists.
    Engine::Subscription _subChanged;
};

TEST(SkinRecord, SerializesPairsInOrderWithClosingSeparator) {
    // Every pair ends with the separator, the last one too, so an empty state gives an empty text.
    EXPECT_EQ(Skin::SerializeInfo({{"Paint", "blue"}, {"IsAvailable", "True"}}), "Paint#blue|IsAvailable#True|");
    EXPECT_EQ(Skin::SerializeInfo({}), "");
}

// The text is split at "|" and each piece at "#". "garbage" has one part and "a#b#c" three, so
// both are skipped, while "#" is a valid pair with an empty key and an empty value. The closing
// separator may be missing.
TEST(SkinRecord, DeserializeSkipsPiecesWithoutExactlyOnePair) {
    struct Case {
        const char* text;
        SkinState expected;
    } cases[] = {
        {"", {}},
        {"IsAvailable#True|", {{"IsAvailable", "True"}}},
        {"IsAvailable#True", {{"IsAvailable", "True"}}},
        {"garbage|a#b#c|k#v|", {{"k", "v"}}},
        {"||#|x#|", {{"", ""}, {"x", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Skin::DeserializeInfo(c.text), c.expected) << c.text;
}

TEST_F(SkinSystemTest, FreshInstallSelectsDefaultAndKeepsAssetAvailability) {
    WriteSkin("a.json", "jeep", false);
    WriteSkin("b.json", "truck", true);
    // The default skin is named by its file here and by its id in other tests; both are accepted.
    SkinSystem& system = Start("skins/b.json");
    ASSERT_NE(system.Current(), nullptr);
    EXPECT_EQ(system.Current()->Id(), "truck");
    // The default is stored as soon as it is selected, not only when the player picks a skin.
    EXPECT_EQ(_prefs->GetString("current_skin"), "truck");
    EXPECT_EQ(_changed, std::vector<std::string>{"truck"});
    EXPECT_FALSE(system.FindById("jeep")->IsAvailable());
    EXPECT_TRUE(system.FindById("truck")->IsAvailable());
    EXPECT_TRUE(system.IsNewContentAvailable());
}

// A stored id that is gone, or names a skin the player does not own, selects
// the default skin when it is owned, else the first owned one, with a warning.
TEST_F(SkinSystemTest, BadStoredIdFallsBackToAnOwnedSkin) {
    struct Case {
        const char* stored;
        bool defaultOwned;
        const char* selected;
        const char* why;
    } cases[] = {
        {"retired", true, "truck", "not in the catalogue"},
        {"retired", false, "van", "not in the catalogue"},
        {"jeep", true, "truck", "not owned"},
        {"jeep", false, "van", "not owned"},
    };
    for (const Case& c : cases) {
        WriteSkin("a.json", "jeep", false);  // files load in name order
        // With truck not owned the default cannot be used, and jeep, first in name order, is never
        // owned, so the choice falls to van.
        WriteSkin("b.json", "truck", c.defaultOwned);
        WriteSkin("c.json", "van", true);
        // Removes what the previous case left behind, including the id that its start wrote back.
        _prefs->DeleteAll();
        _prefs->SetString("current_skin", c.stored);
        Engine::LogCapture log;
        SkinSystem& system = Start("truck");
        EXPECT_EQ(system.Current()->Id(), c.selected) << c.stored;
        // The replacement is written over the bad id, so the next start finds a skin that can be
        // selected.
        EXPECT_EQ(_prefs->GetString("current_skin"), c.selected);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.stored;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.why)) << c.stored;
    }
}

// What is stored where a skin id or a record belongs may be of another type or
// huge: the default stands in with one warning naming the key, quoting at most
// the start of the value.
TEST_F(SkinSystemTest, AStoredSkinOfAnotherTypeOrSizeIsReplacedWithOneShortWarning) {
    WriteSkin("a.json", "jeep", true);
    WriteSkin("b.json", "truck", true);
    // 1 << 20 is 1048576, the byte count that the expected warning quotes.
    const std::string huge(1 << 20, 'x');
    struct Case {
        const char* name;
        std::function<void(Engine::PrefsStore&)> store;
        const char* said;
    } cases[] = {
        {"an id stored as a whole number", [](Engine::PrefsStore& p) { p.SetInt("current_skin", 1); },
         "under 'current_skin' is not a skin id"},
        {"a record stored as a number", [](Engine::PrefsStore& p) { p.SetFloat("Skin_truck", 1.0f); },
         "Record 'Skin_truck' is not a skin record"},
        {"an id a megabyte long", [&huge](Engine::PrefsStore& p) { p.SetString("current_skin", huge); },
         "(1048576 bytes)' under 'current_skin' is not in the catalogue"},
    };
    for (const Case& c : cases) {
        _prefs->DeleteAll();
        c.store(*_prefs);
        Engine::LogCapture log;
        SkinSystem& system = Start("jeep");
        EXPECT_EQ(system.Current()->Id(), "jeep") << c.name;
        // In the record case no id is stored at all. That counts as a fresh start and must not add
        // a second warning.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.said)) << c.name;
        // The bound holds for each captured line, so the megabyte must not reach the log by
        // another message either.
        for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 300u) << c.name;
    }
}

TEST_F(SkinSystemTest, OwnedFlagAndSelectionSurviveARestart) {
    WriteSkin("a.json", "jeep", true);
    WriteSkin("b.json", "truck", false);
    {
        SkinSystem& system = Start("jeep");
        // The skin is made available before it is selected, since a stored id of a skin that is
        // not owned would be replaced at the next start.
        system.FindById("truck")->SetAvailable(true);
        system.SetCurrent(system.FindById("truck"));
    }
    // The default is still jeep, so finding truck selected below shows that the stored choice wins
    // over it.
    SkinSystem& system = Start("jeep");
    EXPECT_TRUE(system.FindById("truck")->IsAvailable());
    EXPECT_EQ(system.Current()->Id(), "truck");
    EXPECT_FALSE(system.IsNewContentAvailable());
    EXPECT_EQ(_prefs->GetString("Skin_truck"), "Paint#red|IsAvailable#True|");
}

TEST_F(SkinSystemTest, CatalogueHoldsCopiesNotTheSharedAsset) {
    WriteSkin("a.json", "jeep", false);
    SkinSystem& system = Start();
    system.FindById("jeep")->SetAvailable(true);
    Engine::ContentErrors errors;
    // Loads the asset from the same library the catalogue was built from. Its flag is still the
    // false of the file, so SetAvailable changed only the copy.
    auto shared = _library->LoadAsset<PaintSkin>("skins/a.json", errors);
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->IsAvailable());
}

// The value is read without regard to case, and the last of repeated keys wins. If the record
// holds no usable pair, the asset's own flag stays: "IsAvailable|True|" has no "#", so the skin
// remains unavailable.
TEST_F(SkinSystemTest, RecordsLoadByTheirAvailabilityValue) {
    struct Case {
        const char* record;
        bool asset;
        bool expected;
    } cases[] = {
        {"IsAvailable#True|", false, true},   {"IsAvailable#true|", false, true},  {"IsAvailable#FALSE|", true, false},
        {"", true, true},                       {"IsAvailable|True|", false, false}, {"Paint#blue|", true, true},
        {"IsAvailable#maybe|", true, true},     {"IsAvailable#False|IsAvailable#True|", false, true},
    };
    for (const auto& c : cases) {
        WriteSkin("a.json", "jeep", c.asset);
        _prefs->DeleteAll();
        _prefs->SetString("Skin_jeep", c.record);
        Engine::LogCapture log;
        SkinSystem& system = Start();
        EXPECT_EQ(system.FindById("jeep")->IsAvailable(), c.expected) << c.record;
        // The warning is expected for "maybe" alone; a missing or malformed pair falls back
        // silently. The record is turned into a std::string so that the text is compared and not
        // the pointer.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "expected True or False"),
                  std::string(c.record) == "IsAvailable#maybe|")
            << c.record;
    }
}

TEST_F(SkinSystemTest, KindStateIsRestoredFromTheRecord) {
    struct Case {
        const char* record;
        const char* paint;
    } cases[] = {
        {"Paint#blue|IsAvailable#True|", "blue"},
        {"Paint#blue|Paint#green|IsAvailable#True|", "green"},  // the last of repeated keys wins
    };
    for (const auto& c : cases) {
        WriteSkin("a.json", "jeep", false);
        _prefs->SetString("Skin_jeep", c.record);
        SkinSystem& system = Start();
        // FindById returns the base type, and the paint exists only in PaintSkin.
        auto* skin = dynamic_cast<PaintSkin*>(system.FindById("jeep").get());
        ASSERT_NE(skin, nullptr) << c.record;
        EXPECT_EQ(skin->paint, c.paint) << c.record;
    }
}

TEST_F(SkinSystemTest, IgnorePrefsKeepsAssetAvailabilityButStillWrites) {
    WriteSkin("a.json", "jeep", false, 0, "[]", true);
    // The record says True and the asset false, so the flag shows which of the two was followed.
    _prefs->SetString("Skin_jeep", "IsAvailable#True|");
    SkinSystem& system = Start();
    auto jeep = system.FindById("jeep");
    EXPECT_FALSE(jeep->IsAvailable());
    jeep->SetAvailable(true);
    EXPECT_EQ(_prefs->GetString("Skin_jeep"), "Paint#red|IsAvailable#True|");
    // The True written just above is ignored again on the next start.
    EXPECT_FALSE(Start().FindById("jeep")->IsAvailable());
}

TEST_F(SkinSystemTest, FiltersByAvailabilityThenGroups) {
    WriteSkin("1.json", "a", true, 1, R"(["fast"])");
    WriteSkin("2.json", "b", true, 2, R"(["heavy", "rare"])");
    WriteSkin("3.json", "c", false, 3, R"(["fast"])");
    WriteSkin("4.json", "d", true, 4, R"(["odd"])");
    WriteSkin("5.json", "e", true, 5, R"([])");
    SkinSystem& system = Start();
    auto ids = [](const SkinList& list) {
        std::vector<std::string> out;
        for (auto& s : list) out.push_back(s->Id());
        return out;
    };
    using V = std::vector<std::string>;
    // One shared group is enough: a has "fast" and b has "heavy". c is "fast" too but is dropped
    // for not being available.
    EXPECT_EQ(ids(system.GetSkins({Availability::Available, {"fast", "heavy"}})), (V{"a", "b"}));
    // An empty group list means no group filter, so e, which has no groups, is included.
    EXPECT_EQ(ids(system.GetSkins({Availability::Available, {}})), (V{"a", "b", "d", "e"}));
    EXPECT_EQ(ids(system.GetSkins({Availability::NotAvailable, {}})), (V{"c"}));
    EXPECT_EQ(ids(system.GetSkins({Availability::NoMatter, {"fast"}})), (V{"a", "c"}));
    EXPECT_EQ(ids(system.GetSkins()), (V{"a", "b", "c", "d", "e"}));
}

TEST_F(SkinSystemTest, SelectingTheCurrentSkinRaisesOnlySkinSelected) {
    WriteSkin("a.json", "jeep", true);
    WriteSkin("b.json", "truck", true);
    SkinSystem& system = Start("jeep");
    std::vector<std::string> selected;
    // Subscribed after the start, so the selection made on loading is not in this list.
    auto sub = system.SkinSelected.Subscribe([&](Skin& s) { selected.push_back(s.Id()); });
    system.SelectSkin(system.FindById("jeep"));
    system.SelectSkin(system.FindById("truck"));
    EXPECT_EQ(selected, (std::vector<std::string>{"jeep", "truck"}));
    // Selecting jeep again added nothing here, although SkinSelected was raised for it; only the
    // move to truck did.
    EXPECT_EQ(_changed, (std::vector<std::string>{"jeep", "truck"}));  // "jeep" from the load
}

TEST_F(SkinSystemTest, DuplicateIdsKeepTheFirstAndSayWhich) {
    WriteSkin("a.json", "jeep", false);
    WriteSkin("b.json", "jeep", true);
    Engine::LogCapture log;
    SkinSystem& system = Start();
    EXPECT_EQ(system.GetSkins().size(), 1u);
    // The two files differ only in their flag, so an unavailable jeep shows that a.json was kept.
    // It is current although nobody owns it, as no owned skin is left to choose.
    EXPECT_FALSE(system.Current()->IsAvailable());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "skins/b.json"));
}

TEST_F(SkinSystemTest, EmptyOrMissingFolderSelectsNothingAndSaysSo) {
    Engine::LogCapture log;
    SkinSystem& system = Start();
    EXPECT_EQ(system.Current(), nullptr);
    EXPECT_FALSE(system.IsNewContentAvailable());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SkinSystem] No skins in 'Skins'"));
    fs::remove_all(_root / "skins");
    // Drops the lines of the first start, so the last check sees only those of the second.
    log.Clear();
    Start();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Skins folder 'Skins' not found"));
}

TEST_F(SkinSystemTest, AFileThatIsNotASkinIsALocatedError) {
    WriteSkin("a.json", "jeep", true);
    // The number is given as text, which makes this file unreadable as a skin. Only this file is
    // lost: jeep is still loaded.
    std::ofstream(_root / "skins" / "z.json") << R"({"asset": "PaintSkin", "_id": "x", "_numId": "one"})";
    Engine::LogCapture log;
    SkinSystem& system = Start();
    EXPECT_EQ(system.GetSkins().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "skins/z.json"));
}

}  // namespace
