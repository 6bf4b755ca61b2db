#pragma once
// Quitting the game from inside it (the debug panel's wipe-all-data): the
// frame loop ends after the frame in which Quit was called.
#include "engine/events/Event.h"

namespace Engine {

class QuitRequest {
public:
    void Quit() {
        if (_requested) return;
        _requested = true;
        _quitting.Invoke();
    }
    bool Requested() const { return _requested; }
    Event<>& Quitting() { return _quitting; }

private:
    bool _requested = false;
    Event<> _quitting;
};

}  // namespace Engine
