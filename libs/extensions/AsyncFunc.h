#pragma once
// AsyncFunc: a restartable routine made by a factory taking no argument;
// AsyncFunc<T>: the same with a factory taking one argument of type T.
//   AsyncFunc<> blink(*this, [this] { return Blink(); });
//   blink.Finished = [this] { OnBlinked(); };
//   blink.Start();
#include "libs/extensions/AsyncFuncBase.h"

#include <functional>
#include <utility>

namespace Velmor::Extensions {

template <class T = void>
class AsyncFunc : public AsyncFuncBase {
public:
    AsyncFunc(Engine::Component& owner, std::function<Engine::Routine(T)> routine)
        : AsyncFuncBase(owner), Routine(std::move(routine)) {}

    void Start(T arg) {
        Stop();
        Run(Process(std::move(arg)));
    }
    Engine::Routine Process(T arg) {
        if (Engine::Routine inner = Routine ? Routine(std::move(arg)) : Engine::Routine{}; inner.Valid())
            co_await std::move(inner);
        RunningRoutine.Reset();
        if (Finished) Finished();
    }

    std::function<Engine::Routine(T)> Routine;
    std::function<void()> Finished;
};

template <>
class AsyncFunc<void> : public AsyncFuncBase {
public:
    AsyncFunc(Engine::Component& owner, std::function<Engine::Routine()> routine)
        : AsyncFuncBase(owner), Routine(std::move(routine)) {}

    void Start() {
        Stop();
        Run(Process());
    }
    Engine::Routine Process() {
        if (Engine::Routine inner = Routine ? Routine() : Engine::Routine{}; inner.Valid())
            co_await std::move(inner);
        RunningRoutine.Reset();
        if (Finished) Finished();
    }

    std::function<Engine::Routine()> Routine;
    std::function<void()> Finished;
};

}  // namespace Velmor::Extensions
