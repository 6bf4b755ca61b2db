#pragma once
// A multicast list of callbacks. Subscribe() returns a Subscription that
// removes the callback when it goes away. Dispatch tolerates subscribing and
// unsubscribing from inside a callback: a callback added during a dispatch is
// first called by the next one; one removed during a dispatch is not called
// afterwards. An event many components raise or hear lives on an events object the match
// binds in its container, never in a class-wide static: two scenes must not share listeners.
#include "engine/events/Subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto slot = std::make_shared<Slot>(Slot{std::move(callback), true});
        _state->slots.push_back(slot);
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot]() {
            auto s = weakSlot.lock();
            if (!s) return;
            s->alive = false;
            s->callback = nullptr;
            if (auto st = weakState.lock()) st->dirty = true;
            if (auto st = weakState.lock(); st && st->depth == 0) st->Compact();
        });
    }

    void Invoke(Args... args) {
        State& s = *_state;
        auto keep = _state;  // the event may be destroyed by a callback
        ++s.depth;
        const std::size_t n = s.slots.size();
        for (std::size_t i = 0; i < n && i < s.slots.size(); ++i) {
            std::shared_ptr<Slot> slot = s.slots[i];
            if (slot->alive && slot->callback) slot->callback(args...);
        }
        --s.depth;
        if (s.depth == 0 && s.dirty) s.Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    /// Number of live callbacks.
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& s : _state->slots) n += s->alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    /// Drops every callback (their subscriptions become no-ops).
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->dirty = true;
        if (_state->depth == 0) _state->Compact();
    }

private:
    struct Slot {
        Callback callback;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;
        bool dirty = false;
        void Compact() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine
