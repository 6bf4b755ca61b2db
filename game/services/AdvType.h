#pragma once
// The ad networks the game can serve its ads from.
#include "engine/content/FieldCodec.h"

namespace Game {
enum class AdvType { AdNetwork = 0 };
}  // namespace Game

WY_ENUM(Game::AdvType, "AdNetwork")
