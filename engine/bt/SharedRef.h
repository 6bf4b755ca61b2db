#pragma once
// A task field naming a shared variable of its tree:
//   SharedRef<SharedVariable<Vec3>> Target;   // v.Field("Target", Target)
// The tree file gives the variable's name (or null for none). Loading the
// tree binds the name to the variable and reports a missing one, or one of
// another type, as a content error at the field.
#include "engine/bt/SharedVariable.h"

#include <string>
#include <typeindex>

namespace Engine {

class SharedRefBase {
public:
    virtual ~SharedRefBase() = default;
    const std::string& VariableName() const { return _name; }
    void SetVariableName(std::string name) {
        _name = std::move(name);
        _variable = nullptr;
    }
    /// Refers to a variable of its tree.
    bool IsSet() const { return _variable != nullptr; }
    explicit operator bool() const { return IsSet(); }

    /// Binds to a variable; false when it has another type.
    virtual bool Bind(SharedVariableBase& variable) = 0;
    virtual std::type_index ExpectedType() const = 0;
    void Unbind() { _variable = nullptr; }

protected:
    std::string _name;
    SharedVariableBase* _variable = nullptr;
};

template <class V>
class SharedRef : public SharedRefBase {
public:
    using ValueType = typename V::ValueType;

    V* Get() const { return static_cast<V*>(_variable); }
    V* operator->() const { return Get(); }
    /// The value, or a default one when the field refers to no variable.
    ValueType Value() const { return _variable ? Get()->Value() : ValueType{}; }
    /// Writes the variable; does nothing when the field refers to no variable.
    void SetValue(ValueType value) const {
        if (_variable) Get()->SetValue(std::move(value));
    }

    bool Bind(SharedVariableBase& variable) override {
        V* v = dynamic_cast<V*>(&variable);
        if (!v) return false;
        _variable = v;
        return true;
    }
    std::type_index ExpectedType() const override { return std::type_index(typeid(V)); }
};

/// The codec of every SharedRef: the variable's name as a string, or null.
class SharedRefCodec : public FieldCodecBase {
public:
    FieldKind Kind() const override { return FieldKind::String; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override;
    virtual SharedRefBase* AsRef(void* v) const = 0;
    virtual const SharedRefBase* AsRef(const void* v) const = 0;
};

template <class V>
struct FieldCodec<SharedRef<V>> : SharedRefCodec {
    static const FieldCodec& Get() {
        static FieldCodec c;
        return c;
    }
    SharedRefBase* AsRef(void* v) const override { return static_cast<SharedRef<V>*>(v); }
    const SharedRefBase* AsRef(const void* v) const override { return static_cast<const SharedRef<V>*>(v); }
};

}  // namespace Engine
