// The project's physics settings and the content names of the components.
#include "PhysicsTestScene.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <gtest/gtest.h>

namespace PhysicsTest {
namespace {

// Layer names and the matrix are global. The reset before a test gives it a clean start, and the
// one after keeps its names out of later tests in the same process.
struct SettingsTest : ::testing::Test {
    SettingsTest() { Layers::Reset(); }
    ~SettingsTest() override { Layers::Reset(); }
};

TEST_F(SettingsTest, NamesLayersAndSetsTheMatrix) {
    Json json = Json::parse(R"({
        "gravity": [0, -20, 0],
        "layers": {"8": "Killer", "9": "Crushable", "10": "Zombie"},
        "ignore": [["Zombie", "Zombie"], ["Crushable", "Default"]]
    })");
    ContentErrors errors;
    PhysicsSettings settings;
    ASSERT_TRUE(PhysicsSettings::Load(json, errors, settings)) << errors.ToString();
    // Load only fills the settings; the layers and a world take them over in two separate calls.
    settings.ApplyToLayers();
    EXPECT_EQ(Layers::NameToLayer("Killer"), 8);
    EXPECT_EQ(Layers::NameToLayer("Zombie"), 10);
    EXPECT_FALSE(Layers::Collides(10, 10));
    // The file says Crushable, then Default, and this asks the other way round: an ignored pair
    // holds in both orders. Default is layer 0.
    EXPECT_FALSE(Layers::Collides(0, 9));
    // A pair that the file does not list still collides.
    EXPECT_TRUE(Layers::Collides(8, 10));
    EXPECT_EQ(Layers::GetMask({"Killer", "Crushable"}), Layers::Bit(8) | Layers::Bit(9));

    PhysicsWorld world;
    settings.ApplyTo(world);
    EXPECT_FLOAT_EQ(world.Gravity().y, -20.0f);
}

TEST_F(SettingsTest, ReportsEveryFaultWithItsPathAndAppliesNothing) {
    Json json = Json::parse(R"({
        "layers": {"3": "Mine", "x": "Other", "12": 5, "13": "Killer", "14": "Killer"},
        "ignore": [["Killer", "Nobody"], "Zombie"],
        "gravty": 1
    })");
    ContentErrors errors;
    PhysicsSettings settings;
    EXPECT_FALSE(PhysicsSettings::Load(json, errors, settings, "content/physics.json"));
    std::vector<std::string> paths;
    for (auto& e : errors.items) {
        EXPECT_EQ(e.file, "content/physics.json");
        paths.push_back(e.path);
    }
    // Unknown keys come first, then the layers in the order of the text, then the ignore list.
    // Layer 14 is reported because 13 already has the name Killer. That first Killer counts as
    // known, so in the first pair only Nobody is at fault.
    EXPECT_EQ(paths, (std::vector<std::string>{"/gravty", "/layers/3", "/layers/x", "/layers/12", "/layers/14",
                                               "/ignore/0/1", "/ignore/1"}));
    // One fault is enough to keep the result empty, even though layer 13 was valid by itself.
    EXPECT_TRUE(settings.layers.empty());
    EXPECT_EQ(Layers::NameToLayer("Killer"), -1);
}

TEST(PhysicsTypes, ContentCanNameEveryComponent) {
    ComponentRegistry registry;
    RegisterPhysicsTypes(registry);
    for (const char* name : {"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "PlaneCollider", "BallJoint"}) {
        // The component is made on its own, without an entity or a world, so creating one must not
        // depend on either.
        auto c = registry.CreateComponent(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
}  // namespace PhysicsTest
