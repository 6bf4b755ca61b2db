#pragma once
// A template loaded in the background: parsed on a worker thread with
// ContentLibrary::LoadTemplateThreadSafe, handed to the main thread when done
// and kept for the rest of the run. Copies share one load.
//
// Headless runs fix the moment a load arrives (the frame after it was asked
// for), whatever the worker's speed, so that a run can be replayed exactly.
#include "engine/content/ContentError.h"

#include <future>
#include <memory>
#include <string>

namespace Engine {
class ContentLibrary;
class Template;
}  // namespace Engine

namespace Game {

class AsyncTemplateLoad {
public:
    AsyncTemplateLoad() = default;
    explicit AsyncTemplateLoad(std::string path) : _state(std::make_shared<State>()) { _state->path = std::move(path); }

    const std::string& Path() const;
    /// A load was asked for (it may be done already).
    bool IsRequested() const { return _state && _state->future.valid(); }
    /// The load is over (with a template or with errors). Blocks until then when waits are fixed.
    bool IsDone() const;
    /// Starts the background parse unless it was started before; false without a path.
    bool Request(Engine::ContentLibrary& library);
    /// The template, or nullptr when the load failed or is not done.
    std::shared_ptr<const Engine::Template> Result() const;
    /// The faults of a failed load.
    Engine::ContentErrors Errors() const;

    /// Headless runs: IsDone waits for the worker instead of polling it.
    static void SetFixedArrival(bool fixed);
    static bool FixedArrival();

private:
    struct Outcome {
        std::shared_ptr<const Engine::Template> tpl;
        Engine::ContentErrors errors;
    };
    struct State {
        std::string path;
        std::shared_future<Outcome> future;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Game
