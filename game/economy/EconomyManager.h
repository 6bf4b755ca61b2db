#pragma once
// Prices things in the store and pays soft currency for zombie kills: a
// killed zombie pays 1 coin with a fixed chance, credited at once, and shows
// a pooled coin bouncing out of the body. It does not look at the match
// state: a zombie killed outside a match pays too.
#include "engine/content/Template.h"
#include "libs/debugtool/DebugMarks.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "libs/currency/CurrencyType.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine {
class ContentLibrary;
struct ContentErrors;
class Entity;
class ObjectPool;
}  // namespace Engine
namespace Velmor::Currency {
class Currency;
class CurrencyManager;
}  // namespace Velmor::Currency

namespace Game {

class ZombieEvents;

class EconomyManager : public Engine::Component {
    WY_COMPONENT(EconomyManager)

public:
    enum class StoreContext { Armory = 0, Garage = 1 };

    /// The most a price may be: the largest count of coins a currency (a
    /// float) holds exactly, one by one.
    static constexpr int MAX_PRICE = 1 << 24;

    /// The price of the thingNum-th thing of a store (1 for the first): the
    /// start cost times the factor to the power thingNum - 1, rounded up.
    /// None when that is not a price from 1 to MAX_PRICE (settings out of
    /// their domain, or a thing so far along the curve): such a thing is not for sale.
    std::optional<int> GetThingCost(int thingNum, StoreContext storeContext) const;
    /// The content check's rule: the start costs and factors in their domain,
    /// and, where the template holds the "Garage" catalogue too, a price for
    /// every car the store can sell.
    static void CheckPrices(const Engine::ContentLibrary& library, const std::string& path, Engine::Entity& root,
                            Engine::ContentErrors& errors);
    void Add100Currency();
    void Add1000Currency();
    /// Both Add buttons on the debug panel's bar.
    static void DeclareDebugMembers(Velmor::DebugTool::DebugMarks<EconomyManager>& m);
    /// Called when a coin bursts; plays nothing.
    static void PlayCoinSound() {}
    /// A zombie died (the match's ZombieEvents::ZombieDied): pays a coin by chance.
    void OnZombieDied(Engine::Entity& zombie);

    Velmor::Currency::Currency* SoftCurrency() const { return _currency; }
    void SetChanceToGenerateCoin(float chance) { _chanceToGenerateCoin = chance; }
    /// Set-up in code (tests, tools); content sets these through Visit.
    void SetPriceCurve(StoreContext storeContext, float start, float mult) {
        (storeContext == StoreContext::Garage ? _startCarCost : _startWeaponCost) = start;
        (storeContext == StoreContext::Garage ? _newCarCostMult : _newWeaponCostMult) = mult;
    }
    void SetCoinTemplate(Engine::TemplateRef coin) { _coinTemplate = std::move(coin); }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Earn(float amount);

    float _startCarCost = 100;
    float _startWeaponCost = 100;
    float _newCarCostMult = 1.5f;
    float _newWeaponCostMult = 1.5f;
    Engine::TemplateRef _coinTemplate;
    float _chanceToGenerateCoin = 0.2f;  // 0..1
    Velmor::Currency::CurrencyType _currencyType{"Soft"};
    Engine::Ref<Velmor::Currency::CurrencyManager> _currencyManager;
    Engine::ObjectPool* _pool = nullptr;
    ZombieEvents* _zombieEvents = nullptr;  // the match's, kept alive by its container
    Engine::Subscription _zombieDiedSub;
    Velmor::Currency::Currency* _currency = nullptr;  // a content asset: lives for the run
    bool _lookedUp = false;
};

}  // namespace Game

WY_ENUM(Game::EconomyManager::StoreContext, "Armory", "Garage")
