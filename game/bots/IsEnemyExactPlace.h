#pragma once
// Is another car within VisionRange, and in the sector EnemyPlacement names?
//   NoMatter  anywhere in range
//   InFront   within Angle of the heading
//   Behind    within Angle of the backward direction
//   Aside     within Angle of the right direction (the left side does not count)
// A value that is not one of these (a combination of them included) is an
// error: it is logged and the task fails. Tree files may only name one.
#include "engine/bt/Condition.h"
#include "engine/content/FieldCodec.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <vector>

namespace Game {

class Car;

class IsEnemyExactPlace : public Engine::Condition {
    WY_TASK(IsEnemyExactPlace)
public:
    enum class Placing : int { NoMatter = 1, InFront = 2, Behind = 4, Aside = 8 };

    void Visit(Engine::SettingsVisitor& v) override;
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    /// Whether any of the directions (other − car) lies in the sector; no
    /// value for a placing out of range.
    static std::optional<bool> AnyInSector(Placing placing, const Engine::Vec3& forward, const Engine::Vec3& right,
                                           const std::vector<Engine::Vec3>& directions, float angle);

    float VisionRange = 10.0f;  // units
    float Angle = 45.0f;        // degrees, half-width of the sector
    Placing EnemyPlacement = Placing::NoMatter;

private:
    Engine::Ref<Car> _car;
};

}  // namespace Game

namespace Engine {
/// By name ("InFront") or by the flag's value (2); nothing else.
template <>
struct FieldCodec<Game::IsEnemyExactPlace::Placing> : SimpleCodec<Game::IsEnemyExactPlace::Placing, FieldKind::Enum> {
    static const FieldCodec& Get() {
        static FieldCodec c;
        return c;
    }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override;
};
}  // namespace Engine
