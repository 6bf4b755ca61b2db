/*
 * Swaps a car's driver in an order that keeps failure harmless to the player: the bot input is
 * built and checked first, and PlayerInput is disabled only once a BotInput exists.
 */
#include "game/bots/Autopilot.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/bots/BotInput.h"
#include "game/cars/Car.h"
#include "game/cars/PlayerInput.h"

namespace Game {

BotInput* Autopilot::Take(Car& car, Engine::ContentLibrary& content, Engine::Container* container, bool aggressive,
                          std::string_view botInputTemplate) {
    Engine::Entity& root = car.GetEntity();
    // An existing driver comes back as it is, so this call's temper and template are ignored.
    if (BotInput* existing = root.GetComponentInChildren<BotInput>(true)) return existing;
    Engine::ContentErrors errors;
    auto tpl = content.LoadTemplate(botInputTemplate, errors);
    Engine::Entity* input = tpl ? content.Instantiate(*tpl, car.GetScene(), &root, errors, container) : nullptr;
    BotInput* bot = input ? input->GetComponent<BotInput>() : nullptr;
    if (!bot) {
        // The entity was already built under the car, so it is destroyed rather than left there
        // without a driver.
        if (input) {
            errors.Add(std::string(botInputTemplate), "", "the template has no BotInput");
            car.GetScene().Destroy(*input);
        }
        errors.LogAll("Autopilot");
        return nullptr;
    }
    for (PlayerInput* p : root.GetComponentsInChildren<PlayerInput>(true)) p->SetEnabled(false);
    bot->Setup(aggressive);
    Engine::Log::Info("Autopilot", "the bot driver steers '" + root.Name() + "'");
    return bot;
}

}  // namespace Game
