/*
 * Connects the UI toolkit to content in two steps: RegisterUiTypes gives the registry the
 * component and asset types and files the operations that controls can call by name, and
 * RegisterUiContentKinds adds the navigation graph file kind to the content library.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiOperations.h"

namespace Engine {

void RegisterUiTypes(ComponentRegistry& r) {
    r.RegisterComponent<RectTransform>();
    r.RegisterComponent<Canvas>();
    r.RegisterComponent<CanvasGroup>();
    r.RegisterComponent<SafeArea>();
    r.RegisterComponent<PortraitRect>();
    r.RegisterComponent<UIImage>();
    r.RegisterComponent<Label>();
    r.RegisterComponent<Button>();
    r.RegisterComponent<Toggle>();
    r.RegisterComponent<Slider>();
    r.RegisterComponent<Dropdown>();
    r.RegisterComponent<ScrollView>();
    r.RegisterComponent<BoxLayoutGroup>();
    r.RegisterComponent<GridLayoutGroup>();
    r.RegisterComponent<ProgressBar>();
    r.RegisterComponent<UIView>();
    r.RegisterComponent<NavigationGraphController>();
    r.RegisterAsset<SpriteSheet>();

    // The method's signature picks the Register overload: void() drops the control's value,
    // void(bool) reads its flag and void(float) its number. A method of another shape has to go
    // through Add.
    UiOperations::Register<UIView>("Show", &UIView::ShowAnimated);
    UiOperations::Register<UIView>("Hide", &UIView::HideAnimated);
    UiOperations::Register<UIView>("ShowInstantly", &UIView::ShowInstantly);
    UiOperations::Register<UIView>("HideInstantly", &UIView::HideInstantly);
    UiOperations::Register<UIView>("Toggle", &UIView::Toggle);
    UiOperations::Register<Toggle>("Flip", &Toggle::Flip);
    UiOperations::Register<Dropdown>("Open", &Dropdown::Open);
    UiOperations::Register<Dropdown>("Close", &Dropdown::Close);
    UiOperations::Register<Toggle>("SetIsOn", &Toggle::SetIsOn);
    UiOperations::Register<Slider>("SetValue", &Slider::SetValue);
    // The cast holds only for a real Button, which is why the operation is filed under
    // Button::TYPE. The control's value is ignored.
    UiOperations::Add(Button::TYPE, "Click", [](Component& c, const UiOperations::Value&) { static_cast<Button&>(c).Click(); });
}

void RegisterUiContentKinds(ContentLibrary& content) {
    content.RegisterFileKind(std::string(NavigationGraph::FILE_KEY),
                             [](const std::string& path, const Json& json, ContentLibrary&, ContentErrors& errors) {
                                 // The graph is local and dropped when the lambda returns; what
                                 // lasts is whatever Parse put into errors.
                                 NavigationGraph graph;
                                 graph.Parse(json, path, errors);
                             });
}

}  // namespace Engine
