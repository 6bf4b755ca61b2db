#pragma once
// Small tasks for the runtime's tests: each writes what happens to it into a
// trace ("start:A", "tick:A", "end:A") and answers what the test asks.
#include "engine/bt/Action.h"
#include "engine/bt/Condition.h"
#include "engine/bt/SharedRef.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "engine/scene/Scene.h"

#include <map>
#include <string>
#include <vector>

namespace BtTest {

using namespace Engine;

struct Script {
    static std::vector<std::string>& Trace() {
        static std::vector<std::string> t;
        return t;
    }
    static std::map<std::string, TaskStatus>& Results() {
        static std::map<std::string, TaskStatus> r;
        return r;
    }
    static void Reset() {
        Trace().clear();
        Results().clear();
    }
    static std::string Joined() {
        std::string s;
        for (auto& t : Trace()) s += (s.empty() ? "" : " ") + t;
        return s;
    }
};

/// An action answering Results()[Id] (Success when unset).
class Answer : public Action {
    WY_TASK(Answer)
public:
    void Visit(SettingsVisitor& v) override {
        v.Field("Id", _id);
        v.Field("Priority", _priority);
    }
    void OnAwake() override { Script::Trace().push_back("awake:" + _id); }
    void OnStart() override { Script::Trace().push_back("start:" + _id); }
    TaskStatus OnUpdate() override {
        Script::Trace().push_back("tick:" + _id);
        auto it = Script::Results().find(_id);
        return it == Script::Results().end() ? TaskStatus::Success : it->second;
    }
    void OnEnd() override { Script::Trace().push_back("end:" + _id); }
    float GetPriority() const override { return _priority; }

private:
    std::string _id;
    float _priority = 0;
};

/// A condition: Success while the shared Bool `Flag` is true.
class IsFlag : public Condition {
    WY_TASK(IsFlag)
public:
    void Visit(SettingsVisitor& v) override {
        v.Field("Id", _id);
        v.Field("Flag", _flag);
    }
    TaskStatus OnUpdate() override {
        Script::Trace().push_back("check:" + _id);
        return _flag.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }

private:
    std::string _id;
    SharedRef<SharedVariable<bool>> _flag;
};

/// An action that writes its Value into the shared Vec3 `Out`.
class WriteVec : public Action {
    WY_TASK(WriteVec)
public:
    void Visit(SettingsVisitor& v) override {
        v.Field("Out", Out);
        v.Field("Value", _value);
    }
    TaskStatus OnUpdate() override {
        if (!Out) return TaskStatus::Failure;
        Out.SetValue(_value);
        return TaskStatus::Success;
    }
    SharedRef<SharedVariable<Vec3>> Out;

private:
    Vec3 _value{0, 0, 0};
};

inline TaskRegistry MakeRegistry() {
    TaskRegistry r;
    r.RegisterTask<Answer>();
    r.RegisterTask<IsFlag>();
    r.RegisterTask<WriteVec>();
    return r;
}

}  // namespace BtTest
