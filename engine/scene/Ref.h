#pragma once
// A handle to an entity or a component that reads as none once its object is
// destroyed. Game code keeps Refs, never raw pointers, across frames.
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) _life = object->Life();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()) {
        if (_ptr) _life = other.LifeHandle();
    }

    /// The object, or nullptr once it is destroyed (or when never set).
    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    /// Same object (two dead or empty handles compare equal).
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    const std::shared_ptr<LifeBlock>& LifeHandle() const { return _life; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeBlock> _life;
};

}  // namespace Engine
