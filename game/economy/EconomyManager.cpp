/*
 * Pays the player for dead zombies and sets the prices of cars and weapons. A zombie's death
 * arrives through the ZombieDied subscription, passes a chance roll, may show a pooled coin, and
 * ends in Earn, as the debug buttons do. GetThingCost and the content check CheckPrices share
 * PriceOf, so what the check accepts is what the store can charge. Earn needs the currency that
 * the first OnEnable looks up.
 */
#include "game/economy/EconomyManager.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/di/Container.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Entity.h"
#include "game/economy/Coin.h"
#include "game/zombies/ZombieEvents.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/extensions/RandomExtensions.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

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
    // The guard keeps a second OnEnable from subscribing twice, which would pay each zombie
    // double.
    if (!_zombieDiedSub.IsActive() && _zombieEvents)
        _zombieDiedSub = _zombieEvents->ZombieDied.Subscribe([this](Engine::Entity& zombie) { OnZombieDied(zombie); });
    if (_lookedUp) return;
    // Set before the manager is tested, so a missing one is reported once and not on every enable.
    _lookedUp = true;
    if (!_currencyManager) return LogError("No currency manager bound: nothing can be paid");
    _currency = _currencyManager->GetCurrency(_currencyType.Name);
}

void EconomyManager::OnDestroy() { _zombieDiedSub.Reset(); }

namespace {

/// start × mult^(thingNum − 1) rounded up, in doubles: no int to wrap past its range.
std::optional<int> PriceOf(double start, double mult, int thingNum) {
    // With a start of 100 and a factor of 1.5, thing 1 costs 100, thing 2 costs 150 and thing 3
    // costs 225.
    const double price = std::ceil(start * std::pow(mult, static_cast<double>(thingNum) - 1.0));
    // Must come before the cast: converting a double outside int's range is undefined behaviour,
    // and a large factor can reach infinity.
    if (!std::isfinite(price) || price < 1 || price > EconomyManager::MAX_PRICE) return std::nullopt;
    return static_cast<int>(price);
}

// Ten significant digits, so a price such as 2000000000 is printed in full and not as 2e+09.
std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

}  // namespace

// thingNum counts from 1. An empty result means the price falls outside 1 to MAX_PRICE, and the
// caller has to handle it. Any context other than Garage uses the weapon curve.
std::optional<int> EconomyManager::GetThingCost(int thingNum, StoreContext storeContext) const {
    const bool garage = storeContext == StoreContext::Garage;
    return PriceOf(garage ? _startCarCost : _startWeaponCost, garage ? _newCarCostMult : _newWeaponCostMult, thingNum);
}

void EconomyManager::CheckPrices(const Engine::ContentLibrary& library, const std::string& path, Engine::Entity& root,
                                 Engine::ContentErrors& errors) {
    // The store sells a car for every one the catalogue has beyond the first owned one.
    int cars = 0;
    for (auto* garage : root.GetComponentsInChildren<Velmor::SkinSystem::SkinSystem>(true)) {
        if (garage->GetEntity().Name() != "Garage") continue;
        std::error_code ec;
        // A folder that cannot be opened sets ec and gives no entries, so the count stays 0 and
        // the car loop below is skipped.
        for (const auto& entry : std::filesystem::directory_iterator(library.Resolve(garage->ResourcesPath()), ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") ++cars;
    }
    for (EconomyManager* economy : root.GetComponentsInChildren<EconomyManager>(true)) {
        const Engine::Entity& e = economy->GetEntity();
        const auto& components = e.Components();
        // Found by address, not by type, so the error path names this very component even when its
        // entity carries several alike.
        const size_t index = static_cast<size_t>(
            std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == economy; }) -
            components.begin());
        const std::string at = Engine::ContentLibrary::JsonPathOf(e, root) + "/components/" + std::to_string(index) + "/";
        struct Curve {
            const char* start;
            float startValue;
            const char* mult;
            float multValue;
        } curves[] = {{"_startCarCost", economy->_startCarCost, "_newCarCostMult", economy->_newCarCostMult},
                      {"_startWeaponCost", economy->_startWeaponCost, "_newWeaponCostMult", economy->_newWeaponCostMult}};
        for (const Curve& c : curves) {
            const bool startOk = std::isfinite(c.startValue) && c.startValue >= 1 && c.startValue <= MAX_PRICE;
            const bool multOk = std::isfinite(c.multValue) && c.multValue > 0;
            if (!startOk)
                errors.Add(path, at + c.start, "expected a price from 1 to " + std::to_string(MAX_PRICE) + " coins, found " +
                                                   Number(c.startValue));
            if (!multOk) errors.Add(path, at + c.mult, "expected a finite factor above 0, found " + Number(c.multValue));
            // The growth test needs a valid start and factor, and a known number of things to
            // sell; only cars are counted here. The string_view makes this a comparison of text,
            // not of pointers.
            if (!startOk || !multOk || c.start != std::string_view("_startCarCost")) continue;
            // With 5 cars in the catalogue, things 1 to 4 are priced and reported as cars 2 to 5,
            // since the first is already owned.
            for (int thing = 1; thing < cars; ++thing) {
                if (PriceOf(c.startValue, c.multValue, thing)) continue;
                // PriceOf returned nothing, so the amount is worked out again for the message. One
                // error per curve is enough, as later cars would mostly repeat it.
                errors.Add(path, at + c.mult,
                           "car " + std::to_string(thing + 1) + " of the " + std::to_string(cars) + " would cost " +
                               Number(std::ceil(double(c.startValue) * std::pow(double(c.multValue), thing - 1.0))) +
                               " coins, past the most a price may be (" + std::to_string(MAX_PRICE) +
                               "): lower the factor or the start cost");
                break;
            }
        }
    }
}

// Without a currency the amount is logged and dropped, not kept for later.
void EconomyManager::Earn(float amount) {
    if (_currency) _currency->Earn(amount);
    else LogError("No \"" + _currencyType.Name + "\" currency: " + std::to_string(static_cast<int>(amount)) + " not paid");
}

void EconomyManager::Add100Currency() { Earn(100); }
void EconomyManager::Add1000Currency() { Earn(1000); }

void EconomyManager::OnZombieDied(Engine::Entity& zombie) {
    // A failed roll ends here, with neither a coin shown nor anything paid.
    if (!Velmor::Extensions::RandomExtensions::TryChance(_chanceToGenerateCoin)) return;
    auto tpl = _coinTemplate ? _coinTemplate.Get() : nullptr;
    if (tpl && _pool) {
        // The identity rotation makes the coin's own up the world's up, and Coin bounces along its
        // own up.
        if (Engine::Entity* coin = _pool->Take(*tpl, zombie.GetTransform().Position(), Engine::Quat(1, 0, 0, 0)))
            if (auto* c = coin->GetComponent<Coin>()) c->Play();
    }
    // Outside the block above, so the payment does not depend on a template, a pool or a free
    // coin.
    Earn(1);
}

// Puts the two fixed payments on debug buttons; they go through Earn like any other.
void EconomyManager::DeclareDebugMembers(Velmor::DebugTool::DebugMarks<EconomyManager>& m) {
    using namespace Velmor::DebugTool;
    m.Method("Add100Currency", &EconomyManager::Add100Currency, DTButton());
    m.Method("Add1000Currency", &EconomyManager::Add1000Currency, DTButton());
}

}  // namespace Game
