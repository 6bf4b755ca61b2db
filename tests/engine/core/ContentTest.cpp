/*
 * Turns JSON templates into live entities and checks the settings, references, nested templates
 * and shared assets that come out, as well as the errors that broken files give. A type lists its
 * settings once, in Visit, and the library uses that list both to read JSON into an object and to
 * write it back. Types must be registered before a template that names them is instantiated.
 * Faults are gathered in a ContentErrors list with file and path, so one pass can report several.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

enum class Mode { Aggressive, Calm };

// A plain struct, neither component nor asset: having a Visit is enough for it to be an element of
// a vector setting.
struct Variation {
    std::string clip;
    float volume = 1;
    void Visit(SettingsVisitor& v) {
        v.Field("clip", clip);
        v.Field("volume", volume);
    }
};

struct TestLevel : Asset {
    WY_ASSET(TestLevel)
public:
    int _id = 0;
    TemplateRef _template;
    void Visit(SettingsVisitor& v) override {
        v.Field("_id", _id);
        v.Field("_template", _template);
    }
};

class Wheel : public Component {
    WY_COMPONENT(Wheel)
public:
    float _radius = 0.3f;
    // Points at the wheel's own entity, which shows whether a reference inside a nested template
    // resolves within that template and not from the outer car.
    Ref<Entity> _self;
    void Visit(SettingsVisitor& v) override {
        v.Field("_radius", _radius);
        v.Field("_self", _self);
    }
};

// Has a setting of each kind the tests cover. The defaults differ from the values expected after
// loading, such as a force of 1 against 12.5 and 1 life against 3, so a setting that was silently
// skipped shows up.
class Tuning : public Component {
    WY_COMPONENT(Tuning)
public:
    float _forwardForce = 1;
    int _lives = 1;
    std::string _name;
    bool _drift = false;
    Vec3 _offset{0, 0, 0};
    Rgba _tint;
    Mode _mode = Mode::Aggressive;
    std::vector<float> _weights;
    Ref<Entity> _body;
    Ref<Wheel> _wheel;
    TemplateRef _prop;
    AssetRef<TestLevel> _level;
    std::vector<Variation> _variations;
    // Not listed in Visit, so it is no setting: it only counts how often the library lets the
    // component awake.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    // The strings are the JSON keys. A key in the file that matches none of them is reported as an
    // unknown setting, so renaming one here breaks the content that uses it.
    void Visit(SettingsVisitor& v) override {
        v.Field("_forwardForce", _forwardForce);
        v.Field("_lives", _lives);
        v.Field("_name", _name);
        v.Field("_drift", _drift);
        v.Field("_offset", _offset);
        v.Field("_tint", _tint);
        v.Field("_mode", _mode);
        v.Field("_weights", _weights);
        v.Field("_body", _body);
        v.Field("_wheel", _wheel);
        v.Field("_prop", _prop);
        v.Field("_level", _level);
        v.Field("_variations", _variations);
    }
};

}  // namespace

// The names stand in the order of the enumerators, so a change to Mode has to be made here as
// well. The text is what JSON holds: Mode::Calm is written back as "Calm".
WY_ENUM(Mode, "Aggressive", "Calm")

namespace {

class ContentTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so registry must stay declared above
    // library, whose initializer takes it. The types are registered in the body, still before a
    // test can load anything.
    ContentTest() : library(std::string(WY_SOURCE_DIR) + "/tests/engine/core/content", registry) {
        registry.RegisterComponent<Tuning>();
        registry.RegisterComponent<Wheel>();
        registry.RegisterAsset<TestLevel>();
        scene.SetContent(&library);
    }
    ComponentRegistry registry;
    ContentLibrary library;
    Scene scene;
};

TEST_F(ContentTest, InstantiatesSettingsRefsNestedTemplatesAndAssets) {
    ContentErrors errors;
    auto tpl = library.LoadTemplate("car.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    Entity* car = library.Instantiate(*tpl, scene, nullptr, errors);
    ASSERT_TRUE(car) << errors.ToString();
    EXPECT_TRUE(errors.Empty()) << errors.ToString();

    EXPECT_EQ(car->Name(), "Car");
    EXPECT_EQ(car->Tag(), "Player");
    EXPECT_NEAR(car->GetTransform().Position().y, 2.0f, 1e-5);
    auto* t = car->GetComponent<Tuning>();
    ASSERT_TRUE(t);
    // Exactly one Awake: the settings, references and nested parts are put in place without waking
    // the component a second time.
    EXPECT_EQ(t->awakeCount, 1);
    EXPECT_FLOAT_EQ(t->_forwardForce, 12.5f);
    EXPECT_EQ(t->_lives, 3);
    EXPECT_EQ(t->_name, "jeep");
    EXPECT_TRUE(t->_drift);
    // A colour channel of 128 out of 255 arrives as a fraction, about 0.502.
    EXPECT_FLOAT_EQ(t->_tint.g, 128.0f / 255.0f);
    EXPECT_EQ(t->_mode, Mode::Calm);
    EXPECT_EQ(t->_weights, (std::vector<float>{1, 2, 3}));
    // The reference is a path from the template's root, so "Group/Body" names the same entity that
    // FindChild gives from the car.
    EXPECT_EQ(t->_body.Get(), car->FindChild("Group/Body"));
    ASSERT_TRUE(t->_wheel);
    EXPECT_EQ(&t->_wheel->GetEntity(), car->FindChild("Group/Body/Wheel")) << "an instance takes its override name";
    EXPECT_FLOAT_EQ(t->_wheel->_radius, 0.4f);
    EXPECT_EQ(t->_wheel->_self.Get(), &t->_wheel->GetEntity()) << "a nested template's refs resolve inside it";
    EXPECT_NE(car->FindChild("Group/Body/Wheel/Rim"), nullptr);
    ASSERT_TRUE(t->_prop);
    EXPECT_EQ(t->_prop.Get()->Name(), "Barrel");
    ASSERT_TRUE(t->_level);
    EXPECT_EQ(t->_level->_id, 4);
    ASSERT_EQ(t->_variations.size(), 1u);
    EXPECT_FLOAT_EQ(t->_variations[0].volume, 0.5f);

    // Every reference to the same asset file shares one instance.
    auto again = library.LoadAsset<TestLevel>("level.json", errors);
    // Comparing addresses, not contents, proves the sharing: a second parse of the file would give
    // an equal but separate object.
    EXPECT_EQ(again.get(), t->_level.Get());

    // Settings write back to the same JSON values.
    Json written = ContentLibrary::WriteSettings(WriteContext{car}, [&](SettingsVisitor& v) { t->Visit(v); });
    EXPECT_EQ(written["_body"], "Group/Body");
    EXPECT_EQ(written["_mode"], "Calm");
    EXPECT_EQ(written["_level"], "level.json");
}

TEST_F(ContentTest, FourFaultsGiveFourLocatedErrorsAndNoEntity) {
    ContentErrors errors;
    auto tpl = library.LoadTemplate("broken/four_faults.json", errors);
    // Loading succeeds even though the content is wrong: these faults concern types and settings
    // and are found by Instantiate, which adds them to the same list.
    ASSERT_TRUE(tpl);
    LogCapture capture;
    EXPECT_EQ(library.Instantiate(*tpl, scene, nullptr, errors), nullptr);
    ASSERT_EQ(errors.Count(), 4u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "broken/four_faults.json");
    // Listed in the order in which the faults are met: the root's first component, two settings of
    // its second, then the second child. The loop compares by index, so the order of the reports
    // is part of what is tested.
    struct Fault {
        const char* path;
        const char* message;
    } faults[] = {
        {"/components/0/type", "unknown component type 'NoSuchComponent'"},
        {"/components/1/_forwardForce", "expected a number"},
        {"/components/1/_colour", "unknown setting"},
        {"/children/1/components/0/_lives", "expected"},  // the second child, located through children
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        EXPECT_EQ(errors.items[i].path, faults[i].path) << i;
        // Only a part of the message is compared, so its wording may grow around that part.
        EXPECT_NE(errors.items[i].message.find(faults[i].message), std::string::npos) << errors.items[i].message;
    }
    EXPECT_EQ(scene.EntityCount(), 0u) << "a broken template leaves nothing behind";
}

TEST_F(ContentTest, CheckFolderReportsEveryFaultOfEveryFile) {
    ContentErrors errors = library.CheckFolder("broken");
    // Four faults come from four_faults.json and one from missing_ref.json. Unlike Instantiate,
    // the check needs no scene.
    ASSERT_EQ(errors.Count(), 5u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "broken/four_faults.json");
    EXPECT_EQ(errors.items.back().file, "broken/missing_ref.json");
    EXPECT_EQ(errors.items.back().path, "/_template");
    EXPECT_NE(errors.items.back().message.find("props/nowhere.json"), std::string::npos);
    // The empty path means the whole content folder, which includes "broken", so the total stays
    // at five only if the remaining files have no fault.
    EXPECT_TRUE(library.CheckFolder("").Count() == 5u) << "the good files add no fault";
}

TEST_F(ContentTest, PathsCannotLeaveTheContentFolder) {
    ContentErrors errors;
    // One path climbs out through "..", the other is absolute. Both must give no template and one
    // error each.
    EXPECT_FALSE(library.LoadTemplate("../../../CMakeLists.txt", errors));
    EXPECT_FALSE(library.LoadTemplate("/etc/passwd", errors));
    ASSERT_EQ(errors.Count(), 2u);
    EXPECT_NE(errors.items[0].message.find("leaves the content folder"), std::string::npos);
}

}  // namespace

TEST_F(ContentTest, LowMemoryForgetsOnlyTheTemplatesNobodyHolds) {
    ContentErrors errors;
    auto held = library.LoadTemplate("props/wheel.json", errors);
    auto kept = library.LoadTemplate("car.json", errors);
    // Held only weakly: after this statement nothing but the library's own cache keeps the barrel
    // alive, so expired() later tells whether the cache let it go.
    std::weak_ptr<const Template> idle = library.LoadTemplate("props/barrel.json", errors);
    ASSERT_TRUE(held && kept && !idle.expired()) << errors.ToString();
    // The address is noted before the pointer is given up, since the rule below needs something to
    // recognise the car by without holding it.
    const Template* keptAt = kept.get();
    kept.reset();
    // The car is kept by the caller's rule (an object pool still has it), the barrel goes.
    EXPECT_EQ(library.DropUnusedTemplates([keptAt](const Template& t) { return &t == keptAt; }), 1);
    EXPECT_TRUE(idle.expired()) << "the parsed barrel is freed";
    EXPECT_EQ(library.LoadTemplate("props/wheel.json", errors), held);
    EXPECT_EQ(library.LoadTemplate("car.json", errors).get(), keptAt);
    auto again = library.LoadTemplate("props/barrel.json", errors);  // parsed again on demand
    ASSERT_TRUE(again) << errors.ToString();
    EXPECT_NE(library.Instantiate(*again, scene, nullptr, errors), nullptr) << errors.ToString();
}
