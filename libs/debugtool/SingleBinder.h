#pragma once
// A widget entry set on any entity of the scene: when the scene starts it is
// bound through the scene's CommonBinder.
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "libs/debugtool/CommonBinder.h"
#include "libs/debugtool/DebugToolBehaviour.h"

namespace Velmor::DebugTool {

template <class Info, void (CommonBinder::*Bind)(const Info&)>
class SingleBinder : public DebugToolBehaviour {
public:
    void Visit(Engine::SettingsVisitor& v) override { v.Field(FieldName(), _info); }
    void Start() override {
        if (auto* binder = GetScene().template FindComponent<CommonBinder>(true)) (binder->*Bind)(_info);
        else Warn("No CommonBinder in the scene to bind this entry through");
    }
    const Info& GetInfo() const { return _info; }

protected:
    virtual std::string_view FieldName() const = 0;
    Info _info;
};

}  // namespace Velmor::DebugTool
