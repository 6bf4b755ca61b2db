/*
 * Runs the handlers added under an event's name, in the order they were added. Raise also notes
 * the name in Raised before that, even if nobody listens.
 */
#pragma once
// Stand-in: see tests/game/standin/README.md.
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Game {

class EventUIDispatcher : public Engine::Component {
    WY_COMPONENT(EventUIDispatcher)

public:
    void Raise(const std::string& name) {
        Raised.push_back(name);
        OnEventCame(name);
    }
    void OnEventCame(const std::string& name) {
        auto it = _handlers.find(name);
        if (it == _handlers.end()) return;
        // Works on a copy, because a handler may add another for the same event and the growing
        // vector would break the loop. The new one first runs next time.
        auto list = it->second;
        for (auto& h : list) h();
    }
    void AddHandler(const std::string& name, std::function<void()> handler) { _handlers[name].push_back(std::move(handler)); }
    std::vector<std::string> Raised;

private:
    std::map<std::string, std::vector<std::function<void()>>> _handlers;
};

}  // namespace Game
