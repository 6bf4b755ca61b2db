/*
 * Turns the configured list of currency assets into a lookup by type name. Awake settles which
 * manager is in charge, then hands each accepted currency the prefs store and loads it; both
 * getters read only the list Awake built. Inject has to run before Awake, or the currencies are
 * loaded without a store.
 */
#include "libs/currency/CurrencyManager.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "libs/extensions/SceneLoads.h"

#include <algorithm>

namespace Velmor::Currency {

void CurrencyManager::Visit(Engine::SettingsVisitor& v) {
    v.Field("_dontDestroyOnLoad", _dontDestroyOnLoad);
    v.Field("_currenciesObjects", _currenciesObjects);
}

void CurrencyManager::Inject(Engine::Container& c) { _prefs = c.Resolve<Engine::PrefsStore>(); }

void CurrencyManager::Awake() {
    if (CurrencyManager* existing = _instance.Get(); existing && existing != this && !existing->IsDestroying()) {
        LogWarning("Instance already exist! This one will be destroyed");
        Destroy();
        return;
    }
    _instance = this;
    if (_dontDestroyOnLoad) Extensions::SceneLoads::Keep(GetEntity());
    if (_currenciesObjects.empty()) {
        LogError("No one currency is defined");
        return;
    }
    if (!_prefs) LogWarning("No prefs store bound: amounts are kept for this run only");
    // Cleared so that a repeated Awake does not meet its own earlier entries and skip each
    // currency as a duplicate.
    _currencies.clear();
    for (const auto& ref : _currenciesObjects) {
        Currency* currency = ref.Get();
        if (!currency) continue;
        if (currency->Type().empty()) {
            LogWarning("Currency type is defined as Empty It's not allowed. Are you forget change it?");
            continue;
        }
        const std::string& type = currency->Type();
        // The first entry of a type wins: with Soft, Hard, Soft in the list, the third is skipped
        // without being loaded here.
        if (std::any_of(_currencies.begin(), _currencies.end(), [&](const auto& p) { return p.first == type; })) {
            LogWarning("Multiply instances of '" + type + "'. Just pass this one");
            continue;
        }
        // The store is handed over first, so that it is already in place when Load runs.
        currency->SetPrefs(_prefs);
        currency->Load();
        _currencies.emplace_back(type, currency);
    }
}

Currency* CurrencyManager::GetCurrency(const std::string& type) const {
    for (const auto& [name, currency] : _currencies)
        if (name == type) return currency;
    LogError("Currency of type '" + type + "' not found.");
    return nullptr;
}

std::vector<Currency*> CurrencyManager::GetAvailableCurrencies() const {
    std::vector<Currency*> out;
    for (const auto& [name, currency] : _currencies) out.push_back(currency);
    return out;
}

}  // namespace Velmor::Currency
