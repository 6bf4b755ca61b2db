#pragma once
// How a component puts its members on the debug panel. Settings marked in the
// component's settings visitor with FIELD_DEBUG become switches (bools) and
// sliders (floats declared with Range) of the full panel, starting at their
// current value.
// Methods, properties (setters) and fields with a mark of their own are
// declared once per type, next to its settings, and registered with the
// component types:
//
//   void LevelSystem::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<LevelSystem>& m) {
//       m.Method("LoadNext", &LevelSystem::LoadNext, DTButton("Next Level", true));
//   }
//   Velmor::DebugTool::MarkedMembers::Register<LevelSystem>();
//
// A method with no arguments becomes a button; a method, property or field
// taking a bool a switch; one taking a float a slider. A member whose type
// does not fit its mark is reported when the tool binds it and skipped.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Velmor::DebugTool {

/// The base of the marks: the label (empty: the member's own name) and whether it also goes on the bar.
struct DebugToolAttribute {
    std::string Description;
    bool IsOnMain = true;
};

struct DTButton : DebugToolAttribute {
    DTButton() = default;
    DTButton(std::string description, bool isOnMain) : DebugToolAttribute{std::move(description), isOnMain} {}
};

struct DTToggle : DebugToolAttribute {
    bool DefaultValue = false;
    DTToggle() = default;
    DTToggle(std::string description, bool defaultValue, bool isOnMain)
        : DebugToolAttribute{std::move(description), isOnMain}, DefaultValue(defaultValue) {}
};

struct DTRange : DebugToolAttribute {
    float Min = 0, Max = 1, DefaultValue = 0;
    DTRange(std::string description, float defaultValue, float min, float max, bool isOnMain)
        : DebugToolAttribute{std::move(description), isOnMain}, Min(min), Max(max), DefaultValue(defaultValue) {}
};

enum class MemberKind { Method, Field, Property };

/// One marked member of a component type, and how to make its widget's callback.
struct MarkedMember {
    template <class Arg>
    using Maker = std::function<std::function<void(Arg)>(Engine::Component&, std::string& error)>;

    MemberKind kind = MemberKind::Method;
    std::string name;
    std::variant<DTButton, DTToggle, DTRange> mark;
    /// The button's callback for a component, or none with the reason in `error`.
    std::function<std::function<void()>(Engine::Component&, std::string& error)> button;
    Maker<bool> toggle;
    Maker<float> range;
};

template <class T>
class DebugMarks {
public:
    template <class M>
    DebugMarks& Method(std::string name, M T::*method, DTButton mark) {
        MarkedMember m = Begin(MemberKind::Method, std::move(name), std::move(mark));
        m.button = [method](Engine::Component& c, std::string& error) -> std::function<void()> {
            if constexpr (std::is_member_function_pointer_v<M T::*> && std::is_invocable_v<M T::*, T&>) {
                Engine::Ref<T> self(static_cast<T*>(&c));
                return [self, method] {
                    if (T* t = self.Get()) std::invoke(method, *t);
                };
            } else {
                error = "A button calls a method without arguments";
                return {};
            }
        };
        return Add(std::move(m));
    }
    template <class M>
    DebugMarks& Method(std::string name, M T::*method, DTToggle mark) {
        return Setter<bool>(MemberKind::Method, std::move(name), method, std::move(mark));
    }
    template <class M>
    DebugMarks& Method(std::string name, M T::*method, DTRange mark) {
        return Setter<float>(MemberKind::Method, std::move(name), method, std::move(mark));
    }
    /// A property by its setter.
    template <class M, class Mark>
    DebugMarks& Property(std::string name, M T::*setter, Mark mark) {
        return Setter<std::conditional_t<std::is_same_v<Mark, DTToggle>, bool, float>>(
            MemberKind::Property, std::move(name), setter, std::move(mark));
    }
    template <class F, class Mark>
    DebugMarks& Field(std::string name, F T::*field, Mark mark) {
        using Arg = std::conditional_t<std::is_same_v<Mark, DTToggle>, bool, float>;
        MarkedMember m = Begin(MemberKind::Field, std::move(name), std::move(mark));
        Slot<Arg>(m) = [field](Engine::Component& c, std::string& error) -> std::function<void(Arg)> {
            if constexpr (std::is_same_v<F, Arg>) {
                Engine::Ref<T> self(static_cast<T*>(&c));
                return [self, field](Arg v) {
                    if (T* t = self.Get()) t->*field = v;
                };
            } else {
                error = std::is_same_v<Arg, bool> ? "A switch sets a bool field" : "A slider sets a float field";
                return {};
            }
        };
        return Add(std::move(m));
    }

    std::vector<MarkedMember>& Members() { return _members; }

private:
    template <class Arg>
    static MarkedMember::Maker<Arg>& Slot(MarkedMember& m) {
        if constexpr (std::is_same_v<Arg, bool>) return m.toggle;
        else return m.range;
    }
    template <class Arg, class M, class Mark>
    DebugMarks& Setter(MemberKind kind, std::string name, M T::*method, Mark mark) {
        MarkedMember m = Begin(kind, std::move(name), std::move(mark));
        Slot<Arg>(m) = [method](Engine::Component& c, std::string& error) -> std::function<void(Arg)> {
            if constexpr (std::is_member_function_pointer_v<M T::*> && std::is_invocable_v<M T::*, T&, Arg>) {
                Engine::Ref<T> self(static_cast<T*>(&c));
                return [self, method](Arg v) {
                    if (T* t = self.Get()) std::invoke(method, *t, v);
                };
            } else {
                error = std::is_same_v<Arg, bool> ? "A switch calls a method with one bool"
                                                  : "A slider calls a method with one float";
                return {};
            }
        };
        return Add(std::move(m));
    }
    template <class Mark>
    static MarkedMember Begin(MemberKind kind, std::string name, Mark mark) {
        MarkedMember m;
        m.kind = kind;
        m.name = std::move(name);
        m.mark = std::move(mark);
        return m;
    }
    DebugMarks& Add(MarkedMember m) {
        _members.push_back(std::move(m));
        return *this;
    }

    std::vector<MarkedMember> _members;
};

/// The marked members of every component type, by the type's name.
class MarkedMembers {
public:
    /// Takes the members T declares in its static DeclareDebugMembers(DebugMarks<T>&).
    template <class T>
    static void Register() {
        DebugMarks<T> marks;
        T::DeclareDebugMembers(marks);
        Add(T::TYPE, std::move(marks.Members()));
    }
    /// Checks the members (a name, no name twice) and keeps the sound ones; false when any was refused.
    static bool Add(std::string_view type, std::vector<MarkedMember> members);
    /// The members of a type (empty when it marked none).
    static const std::vector<MarkedMember>& Of(std::string_view type);
};

}  // namespace Velmor::DebugTool
