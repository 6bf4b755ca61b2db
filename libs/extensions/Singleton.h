#pragma once
// Base of a component of which one live instance is reachable through the
// class-wide Instance(). A second copy is rejected with an error and loses
// its component (its entity stays). A destroyed instance reads as none, so a
// copy created later (in a newly loaded scene) is accepted.
//
// Subclasses that have their own initialisation override Awake and start it
// with `if (!AcceptInstance()) return;` so a rejected copy does nothing else.
#include "engine/content/SettingsVisitor.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"
#include "libs/extensions/SceneLoads.h"

#include <string>
#include <typeinfo>

namespace Velmor::Extensions {

/// A readable type name from a mangled one (the mangled one when that fails).
std::string DemangledName(const char* mangled);

template <class T>
class Singleton : public Engine::Component {
public:
    /// The accepted instance, or nullptr when none lives.
    static T* Instance() { return _instance.Get(); }

    void Awake() override { AcceptInstance(); }
    void Visit(Engine::SettingsVisitor& v) override { v.Field("_keepAcrossScenes", _keepAcrossScenes); }

    bool KeepAcrossScenes() const { return _keepAcrossScenes; }
    void SetKeepAcrossScenes(bool keep) { _keepAcrossScenes = keep; }

protected:
    /// The creation step. Returns false when this copy was rejected (and is being destroyed).
    bool AcceptInstance() {
        const std::string who = FullTypeName();
        if (T* existing = _instance.Get(); existing && existing != this && !existing->IsDestroying()) {
            Engine::Log::Error(who, "Instance already exist. This one will be destroyed (entity '" +
                                        GetEntity().Name() + "')");
            Destroy();
            return false;
        }
        _instance = static_cast<T*>(this);
        if (!_keepAcrossScenes) return true;
        if (GetEntity().Parent())
            Engine::Log::Warning(who, "Singleton on '" + GetEntity().Name() +
                                          "' is not at the scene root but is marked to survive scene loads; "
                                          "this may cause trouble");
        SceneLoads::Keep(GetEntity());
        return true;
    }

private:
    // "Game::LevelSystem": the namespace-qualified name of the concrete type.
    static std::string FullTypeName() { return DemangledName(typeid(T).name()); }

    static inline Engine::Ref<T> _instance;
    bool _keepAcrossScenes = false;
};

}  // namespace Velmor::Extensions
