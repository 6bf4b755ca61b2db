#pragma once
// Instantiating the items' templates (items, rockets, bombs, effects) into the
// scene with the right container, parent and pose.
#include "engine/math/Math.h"

#include <optional>

namespace Engine {
class Component;
class Container;
class Entity;
class Template;
}  // namespace Engine

namespace Game {

class LevelController;

class ItemSpawn {
public:
    /// Builds `tpl` under parent (nullptr: the scene root), injected from
    /// `container` (the scene's own when null). A given position or rotation
    /// replaces the root's world one; what is not given stays as the template
    /// has it. nullptr (with the errors logged) when the template is broken.
    static Engine::Entity* Spawn(const Engine::Component& owner, const Engine::Template& tpl, Engine::Entity* parent,
                                 Engine::Container* container = nullptr,
                                 std::optional<Engine::Vec3> position = std::nullopt,
                                 std::optional<Engine::Quat> rotation = std::nullopt);
    /// The root entity of the current level (items put rockets, bombs and
    /// hits there so that they go with the level), or nullptr.
    static Engine::Entity* LevelRoot(const LevelController* levels);
    /// The current level's bot count (1 without a level).
    static int BotsAmount(const LevelController* levels);
};

}  // namespace Game
