#pragma once
// The operations of components that content may call from a UI control, by
// the component's type name and the operation's name:
//   UiOperations::Register<GameController>("RaiseSecondChance", &GameController::RaiseSecondChance);
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UiOperations {
public:
    using Operation = std::function<void(Component&)>;

    template <class T>
    static void Register(std::string_view operation, void (T::*method)()) {
        Add(T::TYPE, operation, [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
    static void Add(std::string_view componentType, std::string_view operation, Operation op);
    /// Calls the operation on the component; false when none is registered.
    static bool Invoke(Component& component, std::string_view operation);
    static bool Has(std::string_view componentType, std::string_view operation);
    static std::vector<std::string> OperationsOf(std::string_view componentType);

private:
    static std::map<std::string, Operation, std::less<>>& Table();
};

}  // namespace Engine
