#pragma once
// Builds what a crushed car leaves behind: its look, charred, broken into
// pieces that fly on with the car's velocity, settle, sink and disappear; and
// the shield shell copied from the car's parts.
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Entity;
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Game {

class Car;

class CarWreck {
public:
    static constexpr float CHAR_PAINT_LEFT = 0.12f;  // share of a piece's paint that shows through the soot

    /// The wreck of `car` under `parent` (the level's root; the scene root when none).
    /// Returns the pieces' count (0 when the car has no look to leave).
    static int Build(Car& car, Engine::Entity* parent);
    /// A copy of a part under `parent`, without its children, 1.2 times larger, with the shield's material.
    /// The burnt look of a wreck's piece that was painted `paint`: dark, sooty, matt.
    static void Char(Engine::MeshRenderer& piece, const Engine::Rgba& paint);
    static Engine::Ref<Engine::Entity> ShieldCopy(Engine::Entity& part, Engine::Entity* parent, const Engine::Material& material);
};

}  // namespace Game
