#pragma once
// Registers the currency library's component and assets with the content
// registry: CurrencyManager, Currency, ClampCurrencyDecorator,
// IntegerCurrencyDecorator.
namespace Engine {
class ComponentRegistry;
}

namespace Velmor::Currency {

void RegisterCurrencyTypes(Engine::ComponentRegistry& registry);

}  // namespace Velmor::Currency
