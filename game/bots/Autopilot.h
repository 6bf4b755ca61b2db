#pragma once
// Hands a car to the bot driver: headless runs play the player's car this
// way. The car's PlayerInput is switched off (the car stays the player's),
// the bot input template is built under it, injected, and set up with the
// temper; from then on the bot tree steers it like any bot.
#include <string_view>

namespace Engine {
class Container;
class ContentLibrary;
}  // namespace Engine

namespace Game {

class BotInput;
class Car;

class Autopilot {
public:
    static constexpr std::string_view BOT_INPUT_TEMPLATE = "bots/bot_input.json";
    /// The driver that plays to win (zombies first) with a tree of its own.
    static constexpr std::string_view AUTOPILOT_INPUT_TEMPLATE = "bots/autopilot_input.json";

    /// The car's new BotInput, or nullptr (with the errors logged) when the
    /// template cannot be built. A car already on autopilot keeps its driver.
    static BotInput* Take(Car& car, Engine::ContentLibrary& content, Engine::Container* container = nullptr,
                          bool aggressive = true, std::string_view botInputTemplate = BOT_INPUT_TEMPLATE);
};

}  // namespace Game
