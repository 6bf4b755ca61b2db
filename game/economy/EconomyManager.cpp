#include "game/economy/EconomyManager.h"

#include "engine/di/Container.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Entity.h"
#include "game/economy/Coin.h"
#include "game/zombies/ZombieEvents.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/extensions/RandomExtensions.h"

#include <cmath>

namespace Game {

void EconomyManager::Visit(Engine::SettingsVisitor& v) {
    v.Field("_startCarCost", _startCarCost);
    v.Field("_startWeaponCost", _startWeaponCost);
    v.Field("_newCarCostMult", _newCarCostMult);
    v.Field("_newWeaponCostMult", _newWeaponCostMult);
    v.Field("_coinTemplate", _coinTemplate);
    v.Range("_chanceToGenerateCoin", _chanceToGenerateCoin, 0, 1, Engine::FIELD_DEBUG);
    v.Field("_currencyType", _currencyType);
}

void EconomyManager::Inject(Engine::Container& c) {
    _currencyManager = c.Resolve<Velmor::Currency::CurrencyManager>();
    _pool = c.Resolve<Engine::ObjectPool>();
    _zombieEvents = c.Resolve<ZombieEvents>();
}

void EconomyManager::OnEnable() {
    if (!_zombieDiedSub.IsActive() && _zombieEvents)
        _zombieDiedSub = _zombieEvents->ZombieDied.Subscribe([this](Engine::Entity& zombie) { OnZombieDied(zombie); });
    if (_lookedUp) return;
    _lookedUp = true;
    if (!_currencyManager) return LogError("No currency manager bound: nothing can be paid");
    _currency = _currencyManager->GetCurrency(_currencyType.Name);
}

void EconomyManager::OnDestroy() { _zombieDiedSub.Reset(); }

int EconomyManager::GetThingCost(int thingNum, StoreContext storeContext) const {
    const bool garage = storeContext == StoreContext::Garage;
    const float start = garage ? _startCarCost : _startWeaponCost;
    const float mult = garage ? _newCarCostMult : _newWeaponCostMult;
    return static_cast<int>(std::ceil(start * std::pow(mult, static_cast<float>(thingNum - 1))));
}

void EconomyManager::Earn(float amount) {
    if (_currency) _currency->Earn(amount);
    else LogError("No \"" + _currencyType.Name + "\" currency: " + std::to_string(static_cast<int>(amount)) + " not paid");
}

void EconomyManager::Add100Currency() { Earn(100); }
void EconomyManager::Add1000Currency() { Earn(1000); }

void EconomyManager::OnZombieDied(Engine::Entity& zombie) {
    if (!Velmor::Extensions::RandomExtensions::TryChance(_chanceToGenerateCoin)) return;
    auto tpl = _coinTemplate ? _coinTemplate.Get() : nullptr;
    if (tpl && _pool) {
        if (Engine::Entity* coin = _pool->Take(*tpl, zombie.GetTransform().Position(), Engine::Quat(1, 0, 0, 0)))
            if (auto* c = coin->GetComponent<Coin>()) c->Play();
    }
    Earn(1);
}

void EconomyManager::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<EconomyManager>& m) {
    using namespace Velmor::DebugTool;
    m.Method("Add100Currency", &EconomyManager::Add100Currency, DTButton());
    m.Method("Add1000Currency", &EconomyManager::Add1000Currency, DTButton());
}

}  // namespace Game
