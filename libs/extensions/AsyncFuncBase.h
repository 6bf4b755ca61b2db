#pragma once
// A restartable timed routine run by its owner component's scheduler. At most
// one run exists at a time: starting again stops the running one and begins
// from the start. Only a run that ends by itself reports Finished.
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Velmor::Extensions {

class AsyncFuncBase {
public:
    explicit AsyncFuncBase(Engine::Component& owner) : Owner(&owner) {}
    virtual ~AsyncFuncBase() { Stop(); }
    AsyncFuncBase(const AsyncFuncBase&) = delete;
    AsyncFuncBase& operator=(const AsyncFuncBase&) = delete;

    /// True from Start until the run ends by itself or is stopped.
    bool IsProcessing() const { return RunningRoutine.IsRunning(); }
    /// Stops the running run (Finished is not invoked); nothing without one.
    void Stop() {
        if (!RunningRoutine) return;
        if (Engine::Component* owner = Owner.Get()) owner->StopRoutine(RunningRoutine);
        RunningRoutine.Reset();
    }

    Engine::Ref<Engine::Component> Owner;
    Engine::RoutineHandle RunningRoutine;

protected:
    void Run(Engine::Routine process) {
        if (Engine::Component* owner = Owner.Get()) RunningRoutine = owner->StartRoutine(std::move(process));
    }
};

}  // namespace Velmor::Extensions
