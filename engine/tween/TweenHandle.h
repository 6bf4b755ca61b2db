#pragma once
// A handle kept to a running tween (a cooldown fill, a pulse). It never keeps
// the tween alive: once the tween is killed or completed it reads as inactive.
#include "engine/tween/Tween.h"

#include <memory>

namespace Engine {

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : _tween(tween.weak_from_this()) {}

    /// The tween while it is active (not killed, not completed), else nullptr.
    Tween* Get() const {
        auto t = _tween.lock();
        return t && t->IsActive() ? t.get() : nullptr;
    }
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    Tween* operator->() const { return Get(); }

    /// Kills the tween if it is still running, and forgets it.
    void Kill(bool complete = false) {
        if (Tween* t = Get()) t->Kill(complete);
        _tween.reset();
    }
    void Complete() { Kill(true); }
    void Reset() { _tween.reset(); }

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace Engine
