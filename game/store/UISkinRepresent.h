#pragma once
// A tile that presents one skin of the catalogue. SetSkin stores the skin and
// lets the kind of tile show it (SkinSet).
#include "engine/scene/Component.h"
#include "libs/skinsystem/Skin.h"

#include <memory>

namespace Velmor::SkinSystem::UI {

class UISkinRepresent : public Engine::Component {
public:
    const std::shared_ptr<Skin>& GetSkin() const { return _skin; }
    void SetSkin(std::shared_ptr<Skin> skin) {
        _skin = std::move(skin);
        SkinSet(_skin);
    }

protected:
    virtual void SkinSet(const std::shared_ptr<Skin>& skin) = 0;

private:
    std::shared_ptr<Skin> _skin;
};

}  // namespace Velmor::SkinSystem::UI
