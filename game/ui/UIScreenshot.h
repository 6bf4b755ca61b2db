#pragma once
// A snapshot of the arena for the level-completed screen: a square of the
// screen centred on `_rect`, read back at the end of a frame into a texture
// that `_image` shows. The square's side is the screen's width, or its
// height when that is smaller (a landscape screen holds no taller square).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RectTransform;
class RenderSystem;
class UIImage;
class UIView;
}  // namespace Engine

namespace Game {

class UIScreenshot : public Engine::Component {
    WY_COMPONENT(UIScreenshot)

public:
    void TakeScreen();
    void Show();

    /// The last snapshot's texture (0 before one, or headless without pixels) and side in px.
    unsigned Texture() const { return _texture; }
    int Side() const { return _side; }
    bool HasSnapshot() const { return _taken; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;

private:
    Engine::Routine Capture();

    Engine::Ref<Engine::UIImage> _image;
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Ref<Engine::UIView> _view;
    Engine::RenderSystem* _render = nullptr;
    Engine::RoutineHandle _capture;
    unsigned _texture = 0;
    int _side = 0;
    bool _taken = false;
};

}  // namespace Game
