/*
 * Mirrors the progress handler in a bar and a label. Start subscribes to its changes and draws
 * once, so the widgets are right before the first change; after that Refresh runs on each event,
 * not on each frame.
 */
#include "game/ui/UIMatchProgress.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/flow/ProgressHandler.h"

#include <algorithm>
#include <cmath>

namespace Game {

void UIMatchProgress::Visit(Engine::SettingsVisitor& v) {
    v.Field("_bar", _bar);
    v.Field("_label", _label);
    v.Field("_prefix", _prefix);
}

void UIMatchProgress::Inject(Engine::Container& c) { _progress = c.Resolve<ProgressHandler>(); }

void UIMatchProgress::Start() {
    if (ProgressHandler* p = _progress.Get()) _changedSub = p->ProgressChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void UIMatchProgress::OnDestroy() { _changedSub.Reset(); }

// The count is capped at the goal before rounding: 42 of 40 reads "40/40". Without a handler it
// reads "0/0".
std::string UIMatchProgress::Text() const {
    const ProgressHandler* p = _progress.Get();
    const long done = p ? std::lround(std::min(p->Current(), p->Max())) : 0;
    const long goal = p ? std::lround(p->Max()) : 0;
    return _prefix + std::to_string(done) + "/" + std::to_string(goal);
}

void UIMatchProgress::Refresh() {
    const ProgressHandler* p = _progress.Get();
    if (Engine::ProgressBar* bar = _bar.Get()) bar->SetValue(p ? p->Percent() : 0.0f);
    if (Engine::Label* label = _label.Get()) label->SetText(Text());
}

}  // namespace Game
