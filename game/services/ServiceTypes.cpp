#include "game/services/ServiceTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/services/SocialSdkInitializer.h"

namespace Game {
void RegisterServiceTypes(Engine::ComponentRegistry& registry) { registry.RegisterComponent<SocialSdkInitializer>(); }
}  // namespace Game
