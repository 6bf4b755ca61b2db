#pragma once
// The operations of components that content may call from a UI control, by
// the component's type name and the operation's name:
//   UiOperations::Register<GameController>("RaiseSecondChance", &GameController::RaiseSecondChance);
// A switch or a slider hands its value to operations that take one:
//   UiOperations::Register<Advertisement>("SetAdsDisabled", &Advertisement::SetAdsDisabled);  // void(bool)
//   UiOperations::Register<CameraController>("SetZoom", &CameraController::SetZoom);         // void(float)
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UiOperations {
public:
    /// The value a control passes along: none (a button), a switch's state or a slider's value.
    struct Value {
        std::optional<bool> flag;
        std::optional<float> number;
    };
    using Operation = std::function<void(Component&, const Value&)>;

    template <class T>
    static void Register(std::string_view operation, void (T::*method)()) {
        Add(T::TYPE, operation, [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); });
    }
    /// An operation that takes a switch's state (false when called without one).
    template <class T>
    static void Register(std::string_view operation, void (T::*method)(bool)) {
        Add(T::TYPE, operation,
            [method](Component& c, const Value& v) { (static_cast<T&>(c).*method)(v.flag.value_or(false)); });
    }
    /// An operation that takes a slider's value (0 when called without one).
    template <class T>
    static void Register(std::string_view operation, void (T::*method)(float)) {
        Add(T::TYPE, operation,
            [method](Component& c, const Value& v) { (static_cast<T&>(c).*method)(v.number.value_or(0.0f)); });
    }
    static void Add(std::string_view componentType, std::string_view operation, Operation op);
    /// Calls the operation on the component; false when none is registered.
    static bool Invoke(Component& component, std::string_view operation, const Value& value = {});
    static bool Has(std::string_view componentType, std::string_view operation);
    static std::vector<std::string> OperationsOf(std::string_view componentType);

private:
    static std::map<std::string, Operation, std::less<>>& Table();
};

}  // namespace Engine
