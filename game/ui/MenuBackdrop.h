#pragma once
// The world behind the menu: while the menu shows, the arena of the level the
// start button will play, built from that level's template with only what
// is seen (meshes, sprites, figures and the scenery around it: no colliders,
// no hazards, no rules), turning slowly under the menu camera. It goes as
// soon as a real level arrives and comes back with the menu. Given its own
// `_level` (the loading scene's), it shows that arena and follows no level.
#include "engine/content/FieldCodec.h"
#include "engine/content/Template.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class ContentLibrary;
}

namespace Game {

class GameController;
class LevelController;
class LevelSystem;

class MenuBackdrop : public Engine::Component {
    WY_COMPONENT(MenuBackdrop)

public:
    /// The component types a backdrop keeps; everything else is left out.
    static bool IsSeenOnly(std::string_view componentType);
    /// `entity` (a template's root or child) with its instances expanded and
    /// only the seen components kept; empty when a template cannot be read.
    static Engine::Json SeenPart(const Engine::Json& entity, Engine::ContentLibrary& library, int depth = 0);

    /// The level template it shows ("" while hidden).
    const std::string& Showing() const { return _showing; }
    Engine::Entity* World() const { return _world.Get(); }
    /// The level template shown, or hidden (with the one that was shown).
    Engine::Event<const std::string&, bool> Changed;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();

    float _turnSpeed = 4;  // degrees/s about the arena's centre
    Engine::TemplateRef _level;  // the arena shown without a level system
    Engine::Ref<LevelSystem> _levels;
    Engine::Ref<GameController> _game;
    Engine::Ref<LevelController> _levelController;
    Engine::Ref<Engine::Entity> _world;
    std::string _showing;
    float _angle = 0;
    std::vector<Engine::Subscription> _subs;
};

}  // namespace Game
