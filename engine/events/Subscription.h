#pragma once
// A subscription to an Event: unsubscribes when it is destroyed or reset, so
// a component that dies can never be called back.
#include <functional>
#include <memory>

namespace Engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::move(o._unsubscribe)) { o._unsubscribe = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _unsubscribe = std::move(o._unsubscribe);
            o._unsubscribe = nullptr;
        }
        return *this;
    }

    /// Unsubscribes now (nothing happens when already done).
    void Reset() {
        if (_unsubscribe) {
            auto f = std::move(_unsubscribe);
            _unsubscribe = nullptr;
            f();
        }
    }
    bool IsActive() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

}  // namespace Engine
