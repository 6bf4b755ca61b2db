/*
 * Holds one table of layer names and collision bits shared by the whole process, and answers
 * look-ups by name or index from it. Out-of-range indexes are ignored on writes and give a neutral
 * answer on reads.
 */
#include "engine/scene/Layers.h"

namespace Engine {
namespace {

struct LayerTable {
    std::array<std::string, Layers::COUNT> names;
    std::array<uint32_t, Layers::COUNT> collides;  // bit b of row a: a collides with b
    LayerTable() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(0xFFFFFFFFu);
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even when called from another static initializer.
    static LayerTable t;
    return t;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // An empty name gets -1 without a search; when layers share a name, the lowest index wins.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < COUNT; ++i)
        if (t.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Gives the out-of-range case an object that outlives the call, as a reference is returned.
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Table().names[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return;
    Table().names[static_cast<size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // With the built-in names, "Water" and "UI" give bits 4 and 5, a mask of 0x30.
        if (l >= 0) m |= Bit(l);
    }
    return m;
}

bool Layers::Collides(int a, int b) {
    // The range check also keeps the shift below 32 bits.
    if (a < 0 || b < 0 || a >= COUNT || b >= COUNT) return false;
    return (Table().collides[static_cast<size_t>(a)] >> b) & 1u;
}

void Layers::SetCollides(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= COUNT || b >= COUNT) return;
    auto& t = Table();
    // Writes both rows to keep the matrix symmetric: for layers 4 and 5 it changes bit 5 of row 4
    // and bit 4 of row 5.
    auto set = [&](int x, int y) {
        if (collide) t.collides[static_cast<size_t>(x)] |= (1u << y);
        else t.collides[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

void Layers::Reset() { Table().Reset(); }

}  // namespace Engine
