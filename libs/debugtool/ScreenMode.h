#pragma once
// The window's modes and edges, stored as these ints.
#include "engine/content/FieldCodec.h"

namespace Velmor::DebugTool {

/// Hided: the bar slid out; Minimal: the bar shown; Full: the full panel.
enum class ScreenMode { Hided = 0, Minimal = 1, Full = 2 };
enum class ScreenPlacing { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Velmor::DebugTool

WY_ENUM(Velmor::DebugTool::ScreenMode, "Hided", "Minimal", "Full")
WY_ENUM(Velmor::DebugTool::ScreenPlacing, "Up", "Down", "Left", "Right")
