// The bots' item tasks on a car whose holder carries a test item.
#include "BotWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/items/AbilityHolder.h"
#include "game/items/CarItem.h"

namespace BotTest {
namespace {

/// An item of any type name that counts its activations. `_turnsFirst`: it
/// reports itself activated only later, as a minigun turning into pose does.
class TestItem : public Game::CarItem {
    WY_COMPONENT(TestItem)
public:
    void Visit(Engine::SettingsVisitor& v) override {
        // The base class reads its own fields first. The two keys added here must match the ones
        // Carry() writes into the template, or the item keeps its defaults: type "Saw", activated
        // at once.
        CarItem::Visit(v);
        v.Field("_type", _type);
        v.Field("_turnsFirst", _turnsFirst);
    }
    void Activate() override {
        // Counts the calls themselves, not changes of state, so a second activation that got past
        // the holder would show as 2.
        ++activations;
        _activated = true;
    }
    std::string_view Type() const override { return _type; }
    // With `_turnsFirst` this stays false for good, even after Activate(). A test can therefore
    // look at the turning phase without timing it.
    bool IsActivated() const override { return _activated && !_turnsFirst; }
    float Duration() const override { return 1.0f; }

    int activations = 0;

private:
    std::string _type = "Saw";
    bool _turnsFirst = false;
    bool _activated = false;
};

class ItemTasks : public ::testing::Test {
protected:
    // TestItem is registered before anything is attached, because Carry() names it only by its
    // string in a template. The holder goes onto a car that is already active, and one frame runs
    // before the test body starts.
    void SetUp() override {
        components.RegisterComponent<TestItem>();
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        w.scene.SetContent(library.get());
        car = &w.MakeCar("Bot", {0, 0, 0});
        holder = &car->GetEntity().AddComponent<Game::AbilityHolder>();
        w.Frame();
    }
    // Builds an item template in memory, with no content file behind it, and hands it to the
    // holder. The result is null when the holder has no current item or holds one that is not a
    // TestItem, so callers assert on it before they use it.
    TestItem* Carry(const std::string& type, bool turnsFirst = false) {
        Engine::Json item = {{"name", type},
                             {"components", {{{"type", "TestItem"}, {"_type", type}, {"_turnsFirst", turnsFirst}}}}};
        holder->Attach(std::make_shared<const Engine::Template>("test/" + type + ".json", item));
        return holder->CurrentAbility() ? dynamic_cast<TestItem*>(holder->CurrentAbility()) : nullptr;
    }
    // Each question gets a fresh tree with one task and a single tick. No task memory passes from
    // one question to the next; what carries over is the state of the car, its holder and the
    // item.
    S Ask(const std::string& task) { return w.AttachTask(*car, task).Tick(); }

    BotWorld w;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
    // Neither pointer owns anything: the car and its holder live in the scene of `w`.
    Game::Car* car = nullptr;
    Game::AbilityHolder* holder = nullptr;
};

TEST_F(ItemTasks, AnEmptyHolderHasNoItemOfAnyType) {
    EXPECT_EQ(Ask(R"({"type": "IsAbilityExistSelector"})"), S::Failure);
    EXPECT_EQ(Ask(R"({"type": "IsConcreteAbilitySelector", "AbilityType": "Saw"})"), S::Failure);
    // On an empty holder "Unknown" is the type that matches, while a real type name such as "Saw"
    // fails.
    EXPECT_EQ(Ask(R"({"type": "IsConcreteAbilitySelector", "AbilityType": "Unknown"})"), S::Success);
    EXPECT_EQ(Ask(R"({"type": "UseAbilityAction"})"), S::Success);  // nothing to fire, still done
}

TEST_F(ItemTasks, AnInstalledSawMatchesOnlyItsExactNameAlsoWhileItWorks) {
    TestItem* saw = Carry("Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(Ask(R"({"type": "IsAbilityExistSelector"})"), S::Success);
    EXPECT_EQ(Ask(R"({"type": "IsConcreteAbilitySelector", "AbilityType": "Saw"})"), S::Success);
    EXPECT_EQ(Ask(R"({"type": "IsConcreteAbilitySelector", "AbilityType": "saw"})"), S::Failure);
    EXPECT_EQ(Ask(R"({"type": "UseAbilityAction"})"), S::Success);
    EXPECT_EQ(saw->activations, 1);
    EXPECT_EQ(Ask(R"({"type": "IsAbilityExistSelector"})"), S::Failure);  // working now
    EXPECT_EQ(Ask(R"({"type": "IsConcreteAbilitySelector", "AbilityType": "Saw"})"), S::Success);
    EXPECT_EQ(Ask(R"({"type": "UseAbilityAction"})"), S::Success);
    EXPECT_EQ(saw->activations, 1);  // the holder ignores a second activation
}

TEST_F(ItemTasks, AnItemStillTurningIntoPoseCountsAsCarried) {
    // The activation is counted, yet IsActivated() still answers false. The existence check
    // therefore succeeds after use, where it fails for the working saw in the test above.
    TestItem* minigun = Carry("Minigun", true);
    ASSERT_NE(minigun, nullptr);
    EXPECT_EQ(Ask(R"({"type": "UseAbilityAction"})"), S::Success);
    EXPECT_EQ(minigun->activations, 1);
    EXPECT_EQ(Ask(R"({"type": "IsAbilityExistSelector"})"), S::Success);
}

}  // namespace
}  // namespace BotTest
