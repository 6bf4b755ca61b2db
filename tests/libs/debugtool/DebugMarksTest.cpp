// Marked members become widgets when the tool starts: buttons for methods
// without arguments, switches for bools and sliders for floats, whether
// declared as methods, properties or fields, or marked in the settings.
#include "DebugToolFixture.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "libs/debugtool/ButtonWidget.h"
#include "libs/debugtool/DebugMarks.h"
#include "libs/debugtool/RangeWidget.h"
#include "libs/debugtool/ToggleWidget.h"

using namespace Velmor::DebugTool;

namespace {

// Gadget carries marks of every kind the tests need, some in its settings and others in
// DeclareDebugMembers, including ones that do not fit their member. The fixture registers it, a
// test builds it from JSON, and Panel() then starts the tool, which turns the marks into widgets.
// Tests find a widget as "DT " plus its description and check what it does to the gadget's fields.
// The gadget has to be in the scene and active before Panel() runs, because marks are collected at
// that point.
class Gadget : public Engine::Component {
    WY_COMPONENT(Gadget)
public:
    void Visit(Engine::SettingsVisitor& v) override {
        v.Field("_armed", _armed, Engine::FIELD_DEBUG);
        v.Range("_gain", _gain, 0, 4, Engine::FIELD_DEBUG);
        v.Field("_speed", _speed, Engine::FIELD_DEBUG);  // no limits: no slider
        v.Field("_plain", _plain);
        v.Field("_ghost", _ghost, Engine::FIELD_DEBUG);  // also declared below: one switch, the declared one
    }
    static void DeclareDebugMembers(DebugMarks<Gadget>& m) {
        m.Method("Ping", &Gadget::Ping, DTButton("Ping!", true));
        // Marks the same method as "Ping" but gives no description, so its widget goes by the
        // member name, "DT Quiet".
        m.Method("Quiet", &Gadget::Ping, DTButton());
        m.Method("SetVolume", &Gadget::SetVolume, DTButton());  // takes an argument: refused
        m.Method("SetMuted", &Gadget::SetMuted, DTToggle("Muted", true, true));
        m.Property("Pitch", &Gadget::SetPitch, DTRange("Pitch", 1.5f, 0, 3, false));
        m.Field("_ghost", &Gadget::_ghost, DTToggle("", true, true));
        m.Field("_level", &Gadget::_ghost, DTRange("Level", 1, 0, 2, true));  // a bool field: refused
    }
    void Ping() { ++pings; }
    void SetVolume(float v) { volume = v; }
    void SetMuted(bool m) { muted = m; }
    void SetPitch(float p) { pitch = p; }

    int pings = 0;
    float volume = 0, pitch = 0;
    bool muted = false;
    bool _ghost = false;
    bool _armed = true;
    float _gain = 2;
    float _speed = 1;
    bool _plain = false;
};

}  // namespace

class DebugMarksTest : public DebugToolFixture {
protected:
    // Two separate registrations: the first lets scene JSON name "Gadget" as a component type, the
    // second hands its marks to the tool.
    DebugMarksTest() {
        registry.RegisterComponent<Gadget>();
        MarkedMembers::Register<Gadget>();
    }
    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes. The
    // returned reference lives only as long as the entity in the scene.
    Gadget& AddGadget(const char* name, bool active = true) {
        Engine::Entity* e = Build(std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
                                  R"(, "components": [{"type": "Gadget"}]})");
        return *e->GetComponent<Gadget>();
    }
};

struct MarkCase {
    const char* widget;  // the description it shows
    const char* kind;    // ButtonWidget, ToggleWidget, RangeWidget
};

TEST_F(DebugMarksTest, EachMarkGivesItsWidget) {
    AddGadget("Gadget");
    Panel();
    for (const MarkCase& c : std::vector<MarkCase>{{"Ping!", "ButtonWidget"},
                                                   {"Quiet", "ButtonWidget"},
                                                   {"Muted", "ToggleWidget"},
                                                   {"_ghost", "ToggleWidget"},
                                                   {"Pitch", "RangeWidget"},
                                                   {"_armed", "ToggleWidget"},
                                                   {"_gain", "RangeWidget"}}) {
        Engine::Entity* e = ui->FindElement(std::string("DT ") + c.widget);
        // Both checks are ASSERTs because the pointers are used right after them; the first
        // missing widget ends the test.
        ASSERT_NE(e, nullptr) << c.widget;
        Widget* w = e->GetComponent<Widget>();
        ASSERT_NE(w, nullptr) << c.widget;
        EXPECT_EQ(w->TypeName(), c.kind) << c.widget;
    }
    // _plain carries no debug mark at all, while the other three are marked but do not fit their
    // mark.
    for (const char* refused : {"DT SetVolume", "DT Level", "DT _speed", "DT _plain"})
        EXPECT_EQ(ui->FindElement(refused), nullptr) << refused;
    // _ghost is marked both in the settings and in the declarations, so a tool that made both
    // would show nine entries instead of eight.
    EXPECT_EQ(GetFullView().Wrappers().size(), 7u + 1u) << "the marked widgets and the panel's own entry, each once";
}

TEST_F(DebugMarksTest, MembersThatDoNotFitTheirMarkAreReportedAndSkipped) {
    AddGadget("Gadget");
    Panel();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Exception in method: 'SetVolume' of 'Gadget. "));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Exception in field: '_level' of 'Gadget'. "));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Exception in field: '_speed' of 'Gadget'. "));
}

TEST_F(DebugMarksTest, WidgetsStartTheirMembersAndDriveThem) {
    Gadget& g = AddGadget("Gadget");
    // Both values differ from the field initialisers (true and 2), so the later checks show that
    // the scene's values were kept.
    g._armed = false;
    g._gain = 3;
    Panel();
    // A mark's default wins over the scene's value; a setting marked FIELD_DEBUG keeps its own.
    EXPECT_TRUE(g._ghost);
    // muted starts false, so it can only be true here if the switch passed its default to
    // SetMuted. In the same way pitch goes from 0 to 1.5.
    EXPECT_TRUE(g.muted);
    EXPECT_FLOAT_EQ(g.pitch, 1.5f);
    EXPECT_FALSE(g._armed);
    EXPECT_FLOAT_EQ(g._gain, 3);

    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    ui->Click("DT Ping!");
    // A click flips the current state: Muted goes from its default true to false, _armed from the
    // scene's false to true.
    ui->Click("DT Muted");
    ui->Click("DT _armed");
    Part<Engine::Slider>("DT _gain", "Slider").SetValue(0.5f);
    // Exactly one: making the button must not call its method, and "Quiet", which shares Ping, is
    // not clicked.
    EXPECT_EQ(g.pings, 1);
    EXPECT_FALSE(g.muted);
    EXPECT_TRUE(g._armed);
    EXPECT_FLOAT_EQ(g._gain, 0.5f);
}

TEST_F(DebugMarksTest, AComponentInactiveAtTheStartGetsNoWidgets) {
    Gadget& g = AddGadget("Sleeper", false);
    Panel();
    // Waking the component after the tool has started comes too late, and no later pass picks it
    // up.
    g.GetEntity().SetActive(true);
    scene->Advance(0.1f);
    EXPECT_EQ(ui->FindElement("DT Ping!"), nullptr);
}

TEST_F(DebugMarksTest, AWidgetOutlivingItsComponentDoesNothing) {
    Gadget& g = AddGadget("Gadget");
    Panel();
    // From here on g must not be touched, since its component goes away with the entity.
    scene->Destroy(g.GetEntity());
    scene->Advance(0.1f);
    GetWindow().SwitchMode(ScreenMode::Full);
    scene->Advance(0.2f);
    // Click returning true shows the widget is still there and took the click, even though the
    // member behind it is gone.
    EXPECT_TRUE(ui->Click("DT Ping!"));
    EXPECT_TRUE(ui->Click("DT _armed"));
}

TEST_F(DebugMarksTest, RegistrationRefusesNamelessAndTwiceMarkedMembers) {
    std::vector<MarkedMember> members(3);
    members[0].name = "A";
    members[1].name = "A";
    // Add returns false even though it keeps part of the list. Of three entries, one of the two
    // named "A" stays, and the repeated and the nameless one are dropped, each with its own error.
    EXPECT_FALSE(MarkedMembers::Add("Twice", std::move(members)));
    EXPECT_EQ(MarkedMembers::Of("Twice").size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'A' of 'Twice' is marked twice"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no name"));
}
