/*
 * Turns the marked members and debug settings of running components into buttons, sliders and
 * switches on the panel. BindTools gathers the components and hands each to the three Create
 * methods, which call BindDeclared once per member kind. BindDeclared asks a member's maker for a
 * callback bound to the object and passes it on to the widget call. Sliders and switches have a
 * second source: a settings visit collects pointers to the values, and the widget then writes
 * through the pointer.
 */
#include "libs/debugtool/DebugToolAttributesLoader.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "libs/debugtool/DebugMarks.h"
#include "libs/debugtool/DebugTool.h"

#include <algorithm>

namespace Velmor::DebugTool {
namespace {

/// The settings a component marks FIELD_DEBUG: bools, and floats with a range.
struct DebugField {
    std::string name;
    Engine::FieldKind kind;
    // Points at the live setting, so its type must be taken from `kind` before casting: Float to
    // float*, Bool to bool*.
    void* value;
    // Stays false for settings visited through OnField; CreateRanges refuses a float without
    // limits.
    bool hasRange = false;
    float min = 0, max = 0;
};

// Keeps what a component's Visit reports with FIELD_DEBUG set and drops the rest. Whether a
// setting has limits is known by which of the two callbacks it arrives through.
class DebugFieldCollector : public Engine::SettingsVisitor {
public:
    std::vector<DebugField> fields;

protected:
    void OnField(std::string_view name, const Engine::FieldCodecBase& codec, void* value, unsigned flags) override {
        if (flags & Engine::FIELD_DEBUG) fields.push_back({std::string(name), codec.Kind(), value});
    }
    void OnRange(std::string_view name, const Engine::FieldCodecBase& codec, void* value, float min, float max,
                 unsigned flags) override {
        if (flags & Engine::FIELD_DEBUG) fields.push_back({std::string(name), codec.Kind(), value, true, min, max});
    }
};

/// The settings marked FIELD_DEBUG, less those the type also declares with a mark of their own (the mark wins).
std::vector<DebugField> DebugFieldsOf(Engine::Component& obj) {
    DebugFieldCollector collector;
    obj.Visit(collector);
    const std::vector<MarkedMember>& declared = MarkedMembers::Of(obj.TypeName());
    // Matching is by name alone: a setting "speed" is dropped if the type also declares a marked
    // member "speed", whatever its mark. Without this the member could get two widgets.
    std::erase_if(collector.fields, [&](const DebugField& f) {
        return std::any_of(declared.begin(), declared.end(), [&](const MarkedMember& m) { return m.name == f.name; });
    });
    return collector.fields;
}

// The mark's description wins; a mark without one shows the member's own name.
std::string Label(const DebugToolAttribute& mark, const std::string& member) {
    return mark.Description.empty() ? member : mark.Description;
}

std::string What(MemberKind kind) {
    switch (kind) {
        case MemberKind::Method: return "method";
        case MemberKind::Field: return "field";
        case MemberKind::Property: return "property";
    }
    return "member";
}

}  // namespace

void DebugToolAttributesLoader::BindTools() {
    std::vector<Engine::Component*> components;
    for (Engine::Entity* root : GetScene().Roots())
        for (Engine::Component* c : root->GetComponentsInChildren<Engine::Component>(false))
            if (c->IsActiveAndEnabled() && !c->IsDestroying()) components.push_back(c);
    // Widgets are made in a second pass, after the walk over the entities has ended, so creating
    // them cannot disturb that walk.
    for (Engine::Component* c : components) {
        CreateButtons(*c);
        CreateRanges(*c);
        CreateToggles(*c);
    }
}

void DebugToolAttributesLoader::CreateButtons(Engine::Component& obj) {
    BindDeclared<DTButton>(
        obj, MemberKind::Method, [](const MarkedMember& m) -> const auto& { return m.button; },
        [](std::function<void()> callback, const std::string& label, const DTButton& mark) {
            DebugTool::CreateButton(std::move(callback), label, mark.IsOnMain);
        });
}

// The members of one kind marked with Mark: `slot` picks the member's callback
// maker, `create` makes the widget from the callback and the mark.
template <class Mark, class Slot, class Create>
void DebugToolAttributesLoader::BindDeclared(Engine::Component& obj, MemberKind kind, Slot slot, Create create) {
    const std::string type(obj.TypeName());
    for (const MarkedMember& m : MarkedMembers::Of(type)) {
        const auto* mark = std::get_if<Mark>(&m.mark);
        // Taken by reference, so the slot lambdas must return references into the member too, as
        // their return types spell out.
        const auto& maker = slot(m);
        // One call handles one kind, so a DTRange on a field is passed over in the Method pass and
        // bound in the Field pass. A member without a maker for this widget is skipped silently,
        // unlike a maker that fails.
        if (m.kind != kind || !mark || !maker) continue;
        std::string error;
        auto callback = maker(obj, error);
        if (!callback) {
            if (kind == MemberKind::Method)
                Err("Exception in method: '" + m.name + "' of '" + type + ". " + error + "'", obj);
            else
                Err("Exception in " + What(kind) + ": '" + m.name + "' of '" + type + "'. " + error, obj);
            // One failed member costs just its own widget; the loop goes on with the next.
            continue;
        }
        create(std::move(callback), Label(*mark, m.name), *mark);
    }
}

void DebugToolAttributesLoader::CreateRanges(Engine::Component& obj) {
    auto slot = [](const MarkedMember& m) -> const MarkedMember::Maker<float>& { return m.range; };
    auto create = [](std::function<void(float)> callback, const std::string& label, const DTRange& mark) {
        DebugTool::CreateRange(std::move(callback), label, mark.DefaultValue, mark.Min, mark.Max, mark.IsOnMain);
    };
    // The order of these passes is the order of the sliders: methods, declared fields, visited
    // settings, then properties.
    BindDeclared<DTRange>(obj, MemberKind::Method, slot, create);
    BindDeclared<DTRange>(obj, MemberKind::Field, slot, create);
    // Settings marked in the visitor: sliders start where the settings stand.
    Engine::Ref<Engine::Component> self(&obj);
    for (const DebugField& f : DebugFieldsOf(obj)) {
        if (f.kind != Engine::FieldKind::Float) continue;
        if (!f.hasRange) {
            Err("Exception in field: '" + f.name + "' of '" + std::string(obj.TypeName()) +
                    "'. A slider needs limits: declare the setting with Range",
                obj);
            continue;
        }
        float* value = static_cast<float*>(f.value);
        // The value is written only while `self` still holds the component, since the widget may
        // outlive it. The slider starts at the current value and stays off the bar, as a visited
        // setting has no mark to ask for it.
        DebugTool::CreateRange([self, value](float v) { if (self) *value = v; }, f.name, *value, f.min, f.max, false);
    }
    BindDeclared<DTRange>(obj, MemberKind::Property, slot, create);
}

void DebugToolAttributesLoader::CreateToggles(Engine::Component& obj) {
    auto slot = [](const MarkedMember& m) -> const MarkedMember::Maker<bool>& { return m.toggle; };
    auto create = [](std::function<void(bool)> callback, const std::string& label, const DTToggle& mark) {
        DebugTool::CreateToggle(std::move(callback), label, mark.DefaultValue, mark.IsOnMain);
    };
    BindDeclared<DTToggle>(obj, MemberKind::Method, slot, create);
    BindDeclared<DTToggle>(obj, MemberKind::Field, slot, create);
    // Settings marked in the visitor: switches start where the settings stand.
    Engine::Ref<Engine::Component> self(&obj);
    for (const DebugField& f : DebugFieldsOf(obj)) {
        // Other kinds are passed over without an error here; floats are taken up by CreateRanges.
        if (f.kind != Engine::FieldKind::Bool) continue;
        bool* value = static_cast<bool*>(f.value);
        DebugTool::CreateToggle([self, value](bool v) { if (self) *value = v; }, f.name, *value, false);
    }
    BindDeclared<DTToggle>(obj, MemberKind::Property, slot, create);
}

}  // namespace Velmor::DebugTool
