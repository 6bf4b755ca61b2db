/*
 * Loads a template on a worker thread while the caller polls. Request starts the load, IsDone
 * reports its arrival, and Result and Errors read the same shared outcome without waiting.
 */
#include "game/flow/AsyncTemplateLoad.h"

#include "engine/content/ContentLibrary.h"

#include <atomic>
#include <chrono>

namespace Game {
namespace {
std::atomic<bool> g_fixedArrival{false};
// Path returns a reference, so the empty case needs an object that outlives the call.
const std::string EMPTY;
}  // namespace

void AsyncTemplateLoad::SetFixedArrival(bool fixed) { g_fixedArrival = fixed; }
bool AsyncTemplateLoad::FixedArrival() { return g_fixedArrival; }

const std::string& AsyncTemplateLoad::Path() const { return _state ? _state->path : EMPTY; }

bool AsyncTemplateLoad::Request(Engine::ContentLibrary& library) {
    if (!_state || _state->path.empty()) return false;
    // A repeated request joins the load already started.
    if (_state->future.valid()) return true;
    Engine::ContentLibrary* lib = &library;
    std::string path = _state->path;
    // The async policy matters: a deferred task would never report ready to the polling below. The
    // worker has its own copy of the path but a raw library pointer, so the library must outlive
    // the load.
    _state->future = std::async(std::launch::async, [lib, path] {
                         Outcome o;
                         o.tpl = lib->LoadTemplateThreadSafe(path, o.errors);
                         return o;
                     }).share();
    return true;
}

bool AsyncTemplateLoad::IsDone() const {
    if (!IsRequested()) return false;
    if (g_fixedArrival) {
        // Blocks until the load ends, so the answer does not depend on its speed.
        _state->future.wait();
        return true;
    }
    return _state->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const Engine::Template> AsyncTemplateLoad::Result() const {
    // Checked first because get would block; the shared future allows repeated reads.
    if (!IsRequested() || _state->future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return _state->future.get().tpl;
}

Engine::ContentErrors AsyncTemplateLoad::Errors() const {
    if (!IsRequested() || _state->future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return {};
    return _state->future.get().errors;
}

}  // namespace Game
