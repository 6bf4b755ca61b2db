#include "game/ui/UIScreenshot.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Game {

void UIScreenshot::Visit(Engine::SettingsVisitor& v) {
    v.Field("_image", _image);
    v.Field("_rect", _rect);
    v.Field("_view", _view);
}

void UIScreenshot::Inject(Engine::Container& c) { _render = c.Resolve<Engine::RenderSystem>(); }

void UIScreenshot::TakeScreen() {
    // A new request replaces one still waiting, so at most one routine writes the result.
    StopRoutine(_capture);
    _capture = StartRoutine(Capture());
}

Engine::Routine UIScreenshot::Capture() {
    if (!_render) {
        LogWarning("No renderer: no snapshot");
        co_return;
    }
    const int width = _render->TargetWidth(), height = _render->TargetHeight();
    const int side = std::min(width, height);
    Engine::Vec2 centre{width * 0.5f, height * 0.5f};
    if (const Engine::RectTransform* rect = _rect.Get()) centre = rect->ScreenBounds().Center();
    const int x = static_cast<int>(std::lround(centre.x - side * 0.5f));
    const int y = static_cast<int>(std::lround(centre.y - side * 0.5f));
    // Shared with the renderer's callback: it may come after this routine was stopped.
    struct Result {
        bool done = false;
        unsigned texture = 0;
    };
    auto result = std::make_shared<Result>();
    co_await Engine::WaitEndOfFrame{};
    _render->CaptureSquare(x, y, side, [result](Engine::TextureId t, int, int) {
        result->texture = t;
        result->done = true;
    });
    // A named wait: a lambda with captures made inside the co_await expression
    // is destroyed twice by this compiler's coroutine lowering.
    Engine::WaitUntil captured{[result] { return result->done; }};
    co_await std::move(captured);
    const unsigned previous = _texture;
    _texture = result->texture;
    _side = side;
    _taken = true;
    if (Engine::UIImage* image = _image.Get()) image->SetTexture(_texture);
    // The last win's picture is shown nowhere else: its pixels go back (2 MB a win at 1280 x 720).
    if (previous != 0 && previous != _texture) _render->GetRenderer().DeleteTexture(previous);
}

void UIScreenshot::Show() {
    if (Engine::UIView* view = _view.Get()) view->Show();
}

}  // namespace Game
