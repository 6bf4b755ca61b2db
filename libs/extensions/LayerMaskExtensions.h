#pragma once
#include "engine/scene/Layers.h"

namespace Velmor::Extensions {

class LayerMaskExtensions {
public:
    /// True when the mask holds the layer's bit (layer taken modulo 32).
    static bool IsOverlapLayer(Engine::LayerMask mask, int layer) {
        const int bit = ((layer % 32) + 32) % 32;
        return (mask | (1u << bit)) == mask;
    }
};

}  // namespace Velmor::Extensions
