/*
 * Builds the option list as child entities on each opening and destroys it on closing, so a closed
 * dropdown keeps only its settings and caption. A click on a row goes through SetValue, which
 * updates the caption before telling listeners, and then closes the list. The reference to the
 * list entity doubles as the open state that the other methods test.
 */
#include "engine/ui/Dropdown.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Dropdown::Visit(SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_options", _options);
    v.Field("_value", _value);
    v.Field("_caption", _caption);
    v.Field("_itemHeight", _itemHeight, FieldDomain::AtLeast(0));
    v.Field("_fontSize", _fontSize, FieldDomain::Above(0));
    v.Field("_listColor", _listColor);
    v.Field("_itemColor", _itemColor);
    v.Field("_onValueChanged", _onValueChanged);
}

void Dropdown::ApplyCaption() {
    // A value outside the options leaves the caption's text as it was.
    if (_caption && _value >= 0 && _value < static_cast<int>(_options.size())) _caption->SetText(_options[static_cast<size_t>(_value)]);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // Keeps the selection within a shorter list: value 4 with 3 options becomes 2. No change event
    // is raised for this.
    if (_value >= static_cast<int>(_options.size())) _value = _options.empty() ? 0 : static_cast<int>(_options.size()) - 1;
    ApplyCaption();
}

void Dropdown::SetValue(int index) {
    // Picking the current option again is ignored, so listeners hear real changes only.
    if (index < 0 || index >= static_cast<int>(_options.size()) || index == _value) return;
    _value = index;
    ApplyCaption();
    // A listener may destroy this dropdown, so the actions run only if it still exists after the
    // event.
    Ref<Dropdown> self(this);
    _valueChanged.Invoke(_value);
    if (self) UiAction::RunAll(_onValueChanged, *this);
}

void Dropdown::OnPointerClick(const UiPointerEvent&) {
    if (IsOpen()) Close();
    else Open();
}

void Dropdown::Open() {
    if (IsOpen() || !IsInteractable()) return;
    _itemClicks.clear();
    Scene& scene = GetScene();
    Entity& list = scene.CreateEntity("List", &GetEntity());
    auto& lrt = list.AddComponent<RectTransform>();
    // Anchored along the control's bottom edge with the pivot at the list's top, it hangs below at
    // the control's width; 5 options of 48 px make it 240 px tall.
    lrt.SetAnchors({0, 1}, {1, 1});
    lrt.SetPivot({0, 0});
    lrt.SetSizeDelta({0, _itemHeight * static_cast<float>(_options.size())});
    list.AddComponent<UIImage>().SetColor(_listColor);
    auto& box = list.AddComponent<BoxLayoutGroup>();
    box.SetAxis(UiAxis::Vertical);
    for (size_t i = 0; i < _options.size(); ++i) {
        Entity& item = scene.CreateEntity("Item " + std::to_string(i), &list);
        item.AddComponent<RectTransform>().SetSizeDelta({0, _itemHeight});
        item.AddComponent<UIImage>().SetColor(static_cast<int>(i) == _value ? Rgba{0.3f, 0.45f, 0.8f, 1} : _itemColor);
        auto& button = item.AddComponent<Button>();
        int index = static_cast<int>(i);
        _itemClicks.push_back(button.Clicked().Subscribe([this, index] {
            SetValue(index);
            Close();
        }));
        Entity& text = scene.CreateEntity("Label", &item);
        auto& trt = text.AddComponent<RectTransform>();
        trt.SetAnchors({0, 0}, {1, 1});
        trt.SetSizeDelta({-16, 0});
        auto& label = text.AddComponent<Label>();
        label.SetFontSize(_fontSize);
        label.SetAlign(TextAlign::MiddleLeft);
        label.SetText(_options[i]);
    }
    _list = Ref<Entity>(&list);
    if (UiSystem* ui = UiSystem::Of(scene))
        _pressElsewhere = ui->PointerPressed().Subscribe([this](Entity* hit) {
            // Presses on the control or its rows are left to their click handlers. Closing here on
            // a press on the control would make the following click open the list again.
            if (IsOpen() && (!hit || (hit != &GetEntity() && !hit->IsDescendantOf(&GetEntity())))) Close();
        });
}

void Dropdown::Close() {
    // The subscriptions stay until the next Open: Close may run inside one of them.
    if (Entity* list = _list.Get()) {
        list->SetActive(false);
        GetScene().Destroy(*list);
    }
    // IsOpen turns false at once, whenever the entity itself goes.
    _list.Reset();
}

void Dropdown::OnDisable() {
    UiInteractable::OnDisable();
    if (IsOpen() && GetScene().IsRunning()) Close();
}

Entity* Dropdown::ItemEntity(int index) const {
    Entity* list = _list.Get();
    // Rows were created in option order, so the child index is the option index.
    if (!list || index < 0 || index >= list->ChildCount()) return nullptr;
    return list->Child(index);
}

}  // namespace Engine
