#pragma once
// A choice among `_options`: a click opens a list of the options below the
// control (entities built on the spot), a click on one selects it and closes
// the list; a press anywhere else closes it too. The caption label shows the chosen option. Raises
// ValueChanged(index) and runs its actions on every change.
#include "engine/events/Event.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiInteractable.h"

#include <string>
#include <vector>

namespace Engine {

class Label;

class Dropdown : public UiInteractable {
    WY_COMPONENT(Dropdown)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override { ApplyCaption(); }
    void OnDisable() override;

    int Value() const { return _value; }
    void SetValue(int index);
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    bool IsOpen() const { return static_cast<bool>(_list); }
    void Open();
    void Close();
    /// The entity of the option row while the list is open ("Item 0" ...).
    Entity* ItemEntity(int index) const;
    Event<int>& ValueChanged() { return _valueChanged; }

protected:
    void OnPointerClick(const UiPointerEvent&) override;

private:
    void ApplyCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    float _itemHeight = 48;  // px
    float _fontSize = 24;    // px
    Rgba _listColor{0.12f, 0.12f, 0.14f, 0.96f};
    Rgba _itemColor{0.22f, 0.22f, 0.26f, 1};
    std::vector<UiAction> _onValueChanged;

    Ref<Entity> _list;
    std::vector<Subscription> _itemClicks;
    Subscription _pressElsewhere;
    Event<int> _valueChanged;
};

}  // namespace Engine
