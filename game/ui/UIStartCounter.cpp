/*
 * Plays the match countdown as one tween sequence that changes the text, punches the panel's scale
 * and finally hides the panel. The game controller's two start events both lead to Show, which
 * discards a count still in progress and begins again from "3". The sequence carries this
 * component as its target, which is how Show and OnDestroy find it to kill it.
 */
#include "game/ui/UIStartCounter.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIView.h"
#include "game/flow/GameController.h"

namespace Game {

void UIStartCounter::Visit(Engine::SettingsVisitor& v) {
    v.Field("_countdown", _countdown, Engine::FieldDomain::AtLeast(0));
    v.Field("_timerView", _timerView);
    v.Field("_text", _text);
}

void UIStartCounter::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void UIStartCounter::SetParts(Engine::UIView& view, Engine::Label& text) {
    _timerView = &view;
    _text = &text;
}

void UIStartCounter::Start() {
    if (Engine::UIView* view = _timerView.Get()) view->Hide(true);  // nothing to count before a match
    if (GameController* game = _gameController.Get()) {
        _startedSub = game->Started.Subscribe([this] { Show(); });
        _secondChanceSub = game->SecondChanceStarted.Subscribe([this] { Show(); });
    }
}

void UIStartCounter::OnDestroy() {
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

// Counted is raised even when there is no label, so listeners still follow the count.
void UIStartCounter::SetText(const std::string& text) {
    if (Engine::Label* l = _text.Get()) l->SetText(text);
    Counted.Invoke(text);
}

void UIStartCounter::Show() {
    Engine::TweenSystem* tweens = _tweens.Get();
    Engine::UIView* view = _timerView.Get();
    if (!tweens || !view) {
        LogWarning("No tweens or no countdown panel (_timerView): no countdown");
        return;
    }
    // A killed count can leave the panel partway through a punch, at up to 1.1, hence the scale
    // reset right after it.
    tweens->KillByTarget(this);
    view->GetTransform().SetLocalScale({1, 1, 1});
    SetText("3");
    view->Show();
    // With _countdown = 3, i is 0.75 s. Each text changes at the peak of its punch, and the
    // punches add 0.2 s per step: "2" appears at 0.85 s, "1" at 1.8 s and the last words at 2.75
    // s. That punch ends at 2.85 s, and the panel hides 1.125 s later, at 3.975 s.
    const float i = _countdown * 0.25f;
    Engine::Transform& panel = view->GetTransform();
    Engine::Ref<UIStartCounter> self(this);
    auto& count = tweens->CreateSequence();
    for (const char* text : {"2", "1", LAST_WORDS}) {
        count.AppendInterval(i)
            .Append(Engine::TransformTweens::Scale(*tweens, panel, PUNCH_SCALE, PUNCH_TIME))
            .AppendCallback([self, text] {
                if (self) self->SetText(text);
            })
            .Append(Engine::TransformTweens::Scale(*tweens, panel, 1.0f, PUNCH_TIME));
    }
    count.AppendInterval(i * 1.5f).AppendCallback([self] {
        if (self)
            if (Engine::UIView* v = self->_timerView.Get()) v->Hide();
    });
    count.SetTarget(this);
}

}  // namespace Game
