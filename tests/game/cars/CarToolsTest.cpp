// The builder's tools: wheels wrapped around placeholders, poses restored.
#include "engine/content/ContentLibrary.h"
#include "game/cars/CarCreator.h"
#include "game/cars/CarRestarter.h"
#include "game/camera/CameraRigTypes.h"
#include "game/cars/CarTypes.h"
#include "game/match/MatchTypes.h"
#include "game/cars/WheelPrototype.h"
#include "tests/game/cars/CarWorld.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Checks two helpers for building and resetting cars. The creator turns each marked placeholder of
// a car template into a wheel that has the placeholder as its child, and the restarter puts its
// children back where they stood. The first test writes its own small templates to a temporary
// folder, so it does not depend on the game's content; the second needs only a bare scene.
TEST(CarCreator, WrapsEveryWheelPlaceholderInARealWheel) {
    namespace fs = std::filesystem;
    WyTest::TestFolder folder("wy-carcreator");
    const fs::path root = folder.Path();
    std::ofstream(root / "car.json") << R"({"name": "Car", "children": [
        {"name": "FL", "position": [-1, 0, 1], "rotation": [0, 30, 0], "components": [{"type": "WheelPrototype"}]},
        {"name": "FR", "position": [1, 0, 1], "components": [{"type": "WheelPrototype"}]}]})";
    std::ofstream(root / "wheel.json") << R"({"name": "Wheel"})";
    Engine::ComponentRegistry registry;
    Game::RegisterCarTypes(registry);
    Game::RegisterMatchTypes(registry);
    Game::RegisterCameraRigTypes(registry);
    Engine::ContentLibrary library(root, registry);
    Engine::Scene scene;
    scene.SetContent(&library);
    auto& creator = scene.CreateEntity("Creator").AddComponent<Game::CarCreator>();
    creator.SetCars({Engine::TemplateRef("car.json", &library)}, Engine::TemplateRef("wheel.json", &library));
    auto cars = creator.CreateCar();
    // The result is read after one frame, when the markers have been removed.
    scene.Tick(1.0f / 60);
    ASSERT_EQ(cars.size(), 1u);
    Engine::Entity* car = cars[0];
    ASSERT_EQ(car->ChildCount(), 2);
    for (Engine::Entity* wheel : car->Children()) {
        EXPECT_EQ(wheel->Name(), "Wheel");
        ASSERT_EQ(wheel->ChildCount(), 1);
        EXPECT_EQ(wheel->Child(0)->GetComponent<Game::WheelPrototype>(), nullptr);
        EXPECT_NEAR(glm::length(wheel->Child(0)->GetTransform().LocalPosition()), 0, 1e-5f);
    }
    // The wheel has taken over the placeholder's place, so the left one is still at x = -1 in the
    // world although its local offset is now zero.
    EXPECT_NEAR(car->FindChild("Wheel/FL")->GetTransform().Position().x, -1, 1e-5f);
}

TEST(CarRestarter, PutsItsFirstTwoChildrenBack) {
    Engine::Scene scene;
    auto& rig = scene.CreateEntity("Rig");
    // The rig stays inactive until both children are posed and the restarter is added, so the
    // poses it remembers are these and not the origin.
    rig.SetActive(false);
    auto& car = scene.CreateEntity("Car", &rig);
    auto& toy = scene.CreateEntity("Toy", &rig);
    car.GetTransform().SetPosition({1, 2, 3});
    toy.GetTransform().SetPosition({-4, 0, 0});
    auto& restarter = rig.AddComponent<Game::CarRestarter>();
    rig.SetActive(true);
    car.GetTransform().SetPosition({50, 0, 0});
    // One child is moved and the other only turned, so both position and rotation have to be
    // restored.
    toy.GetTransform().SetRotation(Engine::Math::AngleAxis(90, Engine::Math::UP));
    restarter.Restart();
    EXPECT_EQ(car.GetTransform().Position(), (Engine::Vec3{1, 2, 3}));
    // The quaternion lists w first, so this is the identity, the rotation the toy had before it
    // was turned.
    EXPECT_NEAR(Engine::Math::Angle(toy.GetTransform().Rotation(), Engine::Quat{1, 0, 0, 0}), 0, 1e-3f);
}

}  // namespace
