#pragma once
// Registration of the UI toolkit with the content system.
namespace Engine {

class ComponentRegistry;
class ContentLibrary;

/// Every UI component and the SpriteSheet asset, by their content names, and
/// the operations of UI components that content may wire to controls.
void RegisterUiTypes(ComponentRegistry& registry);
/// The navigation graph file kind ({"navigationGraph": ...}), checked by the content check.
void RegisterUiContentKinds(ContentLibrary& content);

}  // namespace Engine
