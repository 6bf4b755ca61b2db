#pragma once
// Loads the configured currencies when it is created and finds them by type
// name. The first manager of a run is the one in charge: a second one removes
// itself with a warning (a destroyed manager makes way for the next scene's).
#include "engine/content/AssetRef.h"
#include "engine/scene/Component.h"
#include "libs/currency/Currency.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Velmor::Currency {

class CurrencyManager : public Engine::Component {
    WY_COMPONENT(CurrencyManager)

public:
    /// The loaded currency of that type, or nullptr with an error line.
    Currency* GetCurrency(const std::string& type) const;
    /// Every loaded currency, in load order.
    std::vector<Currency*> GetAvailableCurrencies() const;

    /// The first manager created that is still alive.
    static CurrencyManager* Instance() { return _instance.Get(); }

    void SetCurrencies(std::vector<Engine::AssetRef<Currency>> currencies) { _currenciesObjects = std::move(currencies); }
    const std::vector<Engine::AssetRef<Currency>>& ConfiguredCurrencies() const { return _currenciesObjects; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;

private:
    bool _dontDestroyOnLoad = false;
    std::vector<Engine::AssetRef<Currency>> _currenciesObjects;
    std::vector<std::pair<std::string, Currency*>> _currencies;  // by type, in load order
    Engine::PrefsStore* _prefs = nullptr;
    static inline Engine::Ref<CurrencyManager> _instance;
};

}  // namespace Velmor::Currency
