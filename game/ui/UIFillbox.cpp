/*
 * Keeps a percentage label, two divider sets and an open button in step with a Fillbox. Start
 * subscribes to the box's two events and draws the first state; after that a progress event tweens
 * _progress towards the box's value and redraws the label on the way. A full box brings up the
 * button once the count ends, and OnUseClick takes the reward and empties the box.
 */
#include "game/ui/UIFillbox.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIView.h"
#include "game/economy/Fillbox.h"

#include <cmath>

namespace Game {

void UIFillbox::Visit(Engine::SettingsVisitor& v) {
    v.Field("_text", _text);
    v.Field("_fillTime", _fillTime, Engine::FieldDomain::AtLeast(0));
    v.Field("_openRewardButton", _openRewardButton);
    v.Field("_divider3", _divider3);
    v.Field("_divider4", _divider4);
}

void UIFillbox::Inject(Engine::Container& c) {
    _fillbox = c.Resolve<Fillbox>();
    _tweens = c.Resolve<Engine::TweenSystem>();
}

// For example, 0.625 becomes 62.5 and then 62, while 0.875 becomes 87.5 and then 88.
std::string UIFillbox::Percent(float share) {
    // The default rounding mode rounds halves to the even neighbour.
    const auto whole = static_cast<long>(std::nearbyint(static_cast<double>(share) * 100.0));
    return std::to_string(whole) + "%";
}

void UIFillbox::Start() {
    Fillbox* box = _fillbox.Get();
    if (!box) {
        LogWarning("No fillbox bound: the widget shows nothing");
        return;
    }
    _progressSub = box->ProgressUpdated.Subscribe([this] { OnProgressUpdated(); });
    _targetSub = box->TargetProgressChanged.Subscribe([this] { SetUp(); });
    SetUp();
    Show(box->Progress());
}

void UIFillbox::OnDestroy() {
    _progressSub.Reset();
    _targetSub.Reset();
    if (Engine::TweenSystem* t = _tweens.Get()) t->KillByTarget(this);
}

// One divider set is on at a time: 3 steps show _divider3, and 2, 4 or 5 steps show _divider4. The
// button can be hidden here but not shown, since showing it waits for the count to end.
void UIFillbox::SetUp() {
    Fillbox* box = _fillbox.Get();
    if (!box) return;
    const bool three = box->FillTimesToComplete() == 3;
    if (Engine::Entity* d = _divider3.Get()) d->SetActive(three);
    if (Engine::Entity* d = _divider4.Get()) d->SetActive(!three);
    if (Engine::UIView* open = _openRewardButton.Get(); open && !box->IsFull()) open->HideInstantly();
}

void UIFillbox::Show(float share) {
    if (Engine::Label* label = _text.Get()) label->SetText(Percent(share));
}

void UIFillbox::OnProgressUpdated() {
    SetUp();
    Fillbox* box = _fillbox.Get();
    Engine::TweenSystem* tweens = _tweens.Get();
    if (!box) return;
    if (!tweens) {
        _progress = box->Progress();
        Show(_progress);
        if (box->IsFull()) ShowOpenButton();
        return;
    }
    // Drops a count still running, so that two tweens do not write _progress together; the new one
    // carries on from the value reached.
    tweens->KillByTarget(this);
    Engine::Ref<UIFillbox> self(this);
    tweens->To<float>([self] { return self ? self->_progress : 0.0f; },
                      [self](float p) {
                          if (!self) return;
                          self->_progress = p;
                          self->Show(p);
                      },
                      box->Progress(), _fillTime)
        .SetTarget(this)
        .OnComplete([self] {
            // The box is asked again here because it may have been emptied while the number was
            // climbing.
            if (self && self->_fillbox && self->_fillbox->IsFull()) self->ShowOpenButton();
        });
}

void UIFillbox::ShowOpenButton() {
    if (Engine::UIView* open = _openRewardButton.Get()) open->ShowAnimated();
}

void UIFillbox::OnUseClick() {
    Fillbox* box = _fillbox.Get();
    if (!box) return;
    box->ReceiveReward();
    if (Engine::UIView* open = _openRewardButton.Get()) open->HideInstantly();
    box->Reset();
}

}  // namespace Game
