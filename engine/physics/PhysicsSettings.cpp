/*
 * Turns a JSON value into checked physics settings and pushes them into the shared layer table and
 * a physics world. Load fills a local copy and hands it over only if no fault was added on the
 * way. It reads the layers before the ignore pairs, because the pairs name layers that the same
 * JSON may declare. ApplyToLayers belongs before ApplyTo, whose filter refresh makes the world's
 * existing pairs follow the layer matrix as it stands at that moment.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"

#include <charconv>

namespace Engine {

namespace {

// The whole key must be a number: from_chars skips no leading spaces, and the pointer check
// refuses leftovers, so "8" passes while "", " 8" and "8x" fail.
bool ParseIndex(const std::string& key, int& out) {
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    return ec == std::errc() && ptr == key.data() + key.size();
}

// A layer by name: the names this file declares first, then the engine's own.
int FindLayer(const std::vector<std::pair<int, std::string>>& declared, const std::string& name) {
    for (auto& [index, n] : declared)
        if (n == name) return index;
    // Stops before the user layers, so a name left in Layers by settings applied earlier can't
    // match here.
    for (int i = 0; i < PhysicsSettings::FIRST_USER_LAYER; ++i)
        if (Layers::LayerToName(i) == name) return i;
    return -1;
}

}  // namespace

bool PhysicsSettings::Load(const Json& json, ContentErrors& errors, PhysicsSettings& out, const std::string& file) {
    // The list may already hold faults from elsewhere, so success is judged by whether it grew.
    const size_t before = errors.Count();
    PhysicsSettings s;
    if (!json.is_object()) {
        errors.Add(file, "", "expected an object with \"layers\" and \"ignore\", found " + JsonTypeName(json));
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "gravity" && it.key() != "layers" && it.key() != "ignore")
            errors.Add(file, "/" + it.key(), "unknown setting (expected gravity, layers or ignore)");
    if (json.contains("gravity")) {
        const Json& g = json["gravity"];
        Vec3 gravity;
        // The size is checked before any element is read. Without a "gravity" key the default from
        // the struct stays.
        if (!g.is_array() || g.size() != 3 || !Detail::ReadFloat(g[0], gravity.x) || !Detail::ReadFloat(g[1], gravity.y) ||
            !Detail::ReadFloat(g[2], gravity.z))
            errors.Add(file, "/gravity", "expected [x, y, z] of finite numbers in m/s², found " + g.dump());
        else
            s.gravity = gravity;
    }
    if (json.contains("layers")) {
        const Json& layers = json["layers"];
        if (!layers.is_object()) {
            errors.Add(file, "/layers", "expected an object of layer index to name, found " + JsonTypeName(layers));
        } else {
            for (auto it = layers.begin(); it != layers.end(); ++it) {
                const std::string path = "/layers/" + it.key();
                int index = -1;
                if (!ParseIndex(it.key(), index) || index < FIRST_USER_LAYER || index >= Layers::COUNT) {
                    errors.Add(file, path, "expected a layer index from 8 to 31 (0..7 are the engine's own)");
                    // A skipped entry declares no name, so an ignore pair using it is reported as
                    // well.
                    continue;
                }
                if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                    errors.Add(file, path, "expected a layer name, found " + it.value().dump());
                    continue;
                }
                std::string name = it.value().get<std::string>();
                // FindLayer also searches the engine's layers, so reusing one of their names is
                // refused too.
                if (FindLayer(s.layers, name) >= 0) {
                    errors.Add(file, path, "the layer name '" + name + "' is used twice");
                    continue;
                }
                s.layers.emplace_back(index, std::move(name));
            }
        }
    }
    if (json.contains("ignore")) {
        const Json& ignore = json["ignore"];
        if (!ignore.is_array()) {
            errors.Add(file, "/ignore", "expected a list of [layer, layer] pairs, found " + JsonTypeName(ignore));
        } else {
            for (size_t i = 0; i < ignore.size(); ++i) {
                const Json& pair = ignore[i];
                const std::string path = "/ignore/" + std::to_string(i);
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    errors.Add(file, path, "expected a pair of layer names, found " + pair.dump());
                    continue;
                }
                // Both names are looked up before either is reported, so a pair with two unknown
                // names gives two faults. With "Killer" on 8 and "Crushable" on 9, the pair is
                // stored as (8, 9).
                int a = FindLayer(s.layers, pair[0].get<std::string>());
                int b = FindLayer(s.layers, pair[1].get<std::string>());
                if (a < 0) errors.Add(file, path + "/0", "no layer is named '" + pair[0].get<std::string>() + "'");
                if (b < 0) errors.Add(file, path + "/1", "no layer is named '" + pair[1].get<std::string>() + "'");
                if (a >= 0 && b >= 0) s.ignore.emplace_back(a, b);
            }
        }
    }
    if (errors.Count() != before) return false;
    out = std::move(s);
    return true;
}

void PhysicsSettings::ApplyToLayers() const {
    // Clears names from settings applied earlier; the engine's own layers keep theirs.
    for (int i = FIRST_USER_LAYER; i < Layers::COUNT; ++i) Layers::SetName(i, "");
    // Starting b at a covers each unordered pair once, including a layer with itself. This reset
    // must precede the ignore loop, or it would undo those pairs.
    for (int a = 0; a < Layers::COUNT; ++a)
        for (int b = a; b < Layers::COUNT; ++b) Layers::SetCollides(a, b, true);
    for (auto& [index, name] : layers) Layers::SetName(index, name);
    for (auto& [a, b] : ignore) Layers::SetCollides(a, b, false);
}

void PhysicsSettings::ApplyTo(PhysicsWorld& world) const {
    world.SetGravity(gravity);
    world.RefreshCollisionFilters();
}

}  // namespace Engine
