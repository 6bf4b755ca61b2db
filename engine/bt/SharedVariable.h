#pragma once
// A named value of a tree that its tasks share (the target position, the
// level, flags ...). The tree file declares each one with its type name;
// tasks refer to them by name through SharedRef fields.
//
// A game type becomes a variable type by deriving from SharedVariable<T>
// (overriding Clone) and registering it with the TaskRegistry.
#include "engine/content/FieldCodec.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class SharedVariableBase {
public:
    virtual ~SharedVariableBase() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// A new variable of the same type and value.
    virtual std::unique_ptr<SharedVariableBase> Clone() const = 0;
    /// Takes the value of another variable of the same type; false (and
    /// unchanged) when the types differ.
    virtual bool CopyFrom(const SharedVariableBase& other) = 0;
    /// Reads the initial value given in the tree file.
    virtual void ReadValue(const Json& json, ReadContext& ctx) = 0;

private:
    std::string _name;
};

template <class T>
concept SharedJsonValue = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                          std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                          std::is_same_v<T, Quat>;

template <class T>
class SharedVariable : public SharedVariableBase {
public:
    using ValueType = T;

    SharedVariable() = default;
    explicit SharedVariable(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) { _value = std::move(value); }

    std::unique_ptr<SharedVariableBase> Clone() const override {
        auto copy = std::make_unique<SharedVariable<T>>(_value);
        copy->SetName(Name());
        return copy;
    }
    bool CopyFrom(const SharedVariableBase& other) override {
        auto* o = dynamic_cast<const SharedVariable<T>*>(&other);
        if (!o) return false;
        _value = o->_value;
        return true;
    }
    void ReadValue(const Json& json, ReadContext& ctx) override {
        if constexpr (SharedJsonValue<T>) {
            FieldCodec<T>::Get().Read(json, &_value, ctx);
        } else {
            if (!json.is_null()) ctx.Error("a variable of this type starts empty and is set while the game runs; use null");
        }
    }

private:
    T _value{};
};

}  // namespace Engine
