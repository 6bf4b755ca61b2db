/*
 * Tells the registry which currency classes are components and which are assets; of the decorators
 * only the two concrete ones are registered, not their base class.
 */
#include "libs/currency/CurrencyTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "libs/currency/ClampCurrencyDecorator.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/currency/IntegerCurrencyDecorator.h"

namespace Velmor::Currency {

void RegisterCurrencyTypes(Engine::ComponentRegistry& registry) {
    registry.RegisterComponent<CurrencyManager>();
    registry.RegisterAsset<Currency>();
    registry.RegisterAsset<ClampCurrencyDecorator>();
    registry.RegisterAsset<IntegerCurrencyDecorator>();
}

}  // namespace Velmor::Currency
