/*
 * Turns the deaths and losses of listed zombies into the match's progress and chooses the arrow's
 * target. A kill by the player raises the count; a death by another cause, or a call to Forget,
 * runs through GiveBack, which frees a place in the populator so that another zombie can come. The
 * list holds references that can go empty, so readers skip those and removals sweep them out.
 * Update drives the arrow on its own timer, apart from the counts.
 */
#include "game/zombies/ZombieProgressHandler.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/flow/GameController.h"
#include "game/flow/ProgressHandler.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiePopulator.h"

#include <algorithm>

namespace Game {

void ZombieProgressHandler::Visit(Engine::SettingsVisitor& v) {
    v.Field("_recalculationDelay", _recalculationDelay);
    v.Field("_sightRadius", _sightRadius);
    v.Field("_sightMargin", _sightMargin);
}

void ZombieProgressHandler::Inject(Engine::Container& c) {
    _progressHandler = c.Resolve<ProgressHandler>();
    _carsHolder = c.Resolve<CarsHolder>();
    _gameController = c.Resolve<GameController>();
}

bool ZombieProgressHandler::Contains(const Zombie& zombie) const {
    return std::any_of(_crushables.begin(), _crushables.end(), [&](const Engine::Ref<Zombie>& z) { return z.Get() == &zombie; });
}

void ZombieProgressHandler::Start() {
    if (GameController* game = _gameController.Get()) _startedSub = game->Started.Subscribe([this] { OnStarted(); });
}

int ZombieProgressHandler::Goal() const { return _goal > 0 ? _goal : _registered; }

void ZombieProgressHandler::Publish() {
    ProgressHandler* progress = _progressHandler.Get();
    if (!progress) return;
    // The goal goes first and only when it changed, so an ordinary kill moves just the amount.
    if (progress->Max() != float(Goal())) progress->SetupLevel(float(Goal()));
    progress->SetAmount(float(_smashed));
}

void ZombieProgressHandler::SetGoal(int goal) {
    _goal = std::max(goal, 0);
    _smashed = 0;
    _cleared = 0;
    Publish();
}

// The populator answers the same Started event, and the two may run in either order: _goal is left
// alone here, so a goal set a moment before survives.
void ZombieProgressHandler::OnStarted() {
    HideArrow();
    _smashed = 0;
    _cleared = 0;
    _registered = 0;
    if (_goal > 0 || !_crushables.empty()) Publish();
}

void ZombieProgressHandler::Register(Zombie& zombie) {
    // A zombie taken again from the pool registers again: it is counted once.
    if (Contains(zombie)) return;
    _crushables.emplace_back(&zombie);
    ++_registered;
    if (_goal <= 0) Publish();
}

void ZombieProgressHandler::Unregister(Zombie& zombie, const Car* killer) {
    // A zombie already off the list, such as one reported twice, changes no count.
    if (!Contains(zombie)) {
        std::erase_if(_crushables, [](const Engine::Ref<Zombie>& z) { return !z; });
        return;
    }
    ++_cleared;  // the next start clears what died between matches
    // A null killer is not the player's. With no goal set, the goal shrinks: 10 registered and one
    // lost to a bot leaves 9.
    if (!IsPlayers(killer)) {
        GiveBack(zombie);
        if (_goal <= 0) Publish();
        return;
    }
    if (_pointedAt.Get() == &zombie) HideArrow();
    std::erase_if(_crushables, [&](const Engine::Ref<Zombie>& z) { return z.Get() == &zombie || !z; });
    // The populator is not told, so a zombie the player smashed keeps its place used and no other
    // is sent for it.
    ++_smashed;
    Publish();
}

bool ZombieProgressHandler::IsPlayers(const Car* car) const {
    return car && (car->IsPlayer() || (_carsHolder && _carsHolder->Player() == car));
}

void ZombieProgressHandler::Forget(Zombie& zombie) {
    if (Contains(zombie)) GiveBack(zombie);
}

void ZombieProgressHandler::GiveBack(Zombie& zombie) {
    if (_pointedAt.Get() == &zombie) HideArrow();
    std::erase_if(_crushables, [&](const Engine::Ref<Zombie>& z) { return z.Get() == &zombie || !z; });
    // OnStarted zeroes _registered but keeps the list, so a zombie from before the start could
    // otherwise push it below 0.
    if (_goal <= 0 && _registered > 0) --_registered;
    // With a total of 100 and a counter of 100, this makes 99 and the populator's loop tries
    // again.
    if (ZombiePopulator* populator = GetEntity().GetComponentInChildren<ZombiePopulator>()) populator->DecreaseZombieAmount();
}

void ZombieProgressHandler::Update() {
    if (!_gameController || !_gameController->IsGameStarted() || _crushables.empty()) return;
    float now = GetTime().Now();
    if (now - _recalculationTimestamp <= _recalculationDelay) return;
    _recalculationTimestamp = now;
    PointArrow();
}

void ZombieProgressHandler::HideArrow() {
    if (!_pointedAt) return;
    _pointedAt.Reset();
    if (_progressHandler) _progressHandler->HideArrow();
}

// With a radius of 30 and a margin of 10, a zombie on screen at 35 does not hide a shown arrow
// (reach 30) but keeps a hidden one hidden (reach 40).
void ZombieProgressHandler::PointArrow() {
    Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    if (!player || !_progressHandler) return;  // no car to point from
    const Engine::Vec3 from = player->GetTransform().Position();
    // In sight: on screen and near enough; the margin keeps a shown arrow up
    // and a hidden one down while the nearest seen one is in the band.
    const float reach = _sightRadius <= 0 ? 0 : _sightRadius + (_pointedAt ? 0 : _sightMargin);
    Zombie* nearest = nullptr;
    float best = 0;
    for (const auto& ref : _crushables) {
        Zombie* z = ref.Get();
        // One sent back to the pool stays listed but is nowhere to point at.
        if (!z || !z->IsAlive() || !z->GetEntity().ActiveInHierarchy()) continue;
        const float d = glm::distance(from, z->GetTransform().Position());
        // One zombie in sight settles the matter, wherever it stands in the list; the nearest is
        // used only when the loop finds none.
        if (z->IsVisible() && (reach <= 0 || d <= reach)) {
            HideArrow();
            return;
        }
        if (!nearest || d < best) {
            nearest = z;
            best = d;
        }
    }
    if (!nearest || nearest == _pointedAt.Get()) return;
    _pointedAt = Engine::Ref<Zombie>(nearest);
    _progressHandler->ShowArrowTo(nearest->GetEntity());
}

}  // namespace Game
