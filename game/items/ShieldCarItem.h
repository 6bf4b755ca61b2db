#pragma once
// Shield: wraps the carrier in its shield shell for a few seconds; while the
// shell stands the car takes no damage. Sits on the car's own entity.
#include "game/items/CarItem.h"

namespace Game {

class ShieldCarItem : public CarItem {
    WY_COMPONENT(ShieldCarItem)

public:
    static constexpr std::string_view ITEM_TYPE = "Shield";

    void Activate() override;
    std::string_view Type() const override { return ITEM_TYPE; }
    bool IsActivated() const override { return _isActivated; }
    float Duration() const override { return _duration; }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    Engine::Routine Work();

    float _duration = 7;  // s
    bool _isActivated = false;
};

}  // namespace Game
