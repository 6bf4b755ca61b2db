#pragma once
// Physics layers by name (32 at most) and layer masks. The project declares
// its layers in content; "Default" is layer 0.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

using LayerMask = uint32_t;

class Layers {
public:
    static constexpr int COUNT = 32;
    /// Layer index of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Mask with the bits of the named layers (unknown names are skipped).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Bit(int layer) { return layer < 0 ? 0u : (1u << (layer % 32)); }
    static constexpr LayerMask ALL = 0xFFFFFFFFu;

    /// Whether two layers collide (every pair does unless content says otherwise).
    static bool Collides(int a, int b);
    static void SetCollides(int a, int b, bool collide);
    /// Restores the built-in names and a matrix where everything collides.
    static void Reset();
};

}  // namespace Engine
