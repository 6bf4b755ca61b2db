/*
 * Keeps a tree of named groups and a table of decibel values, both built by Configure; a group
 * refers to its parent and its parameter by name. SetFloat changes a value in the table. GroupGain
 * works out the linear gain at each call by walking from a group up to the top, so no gain is
 * stored here, and Version tells others when to ask again.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <set>

namespace Engine {

AudioMixer::AudioMixer() { Configure(AudioMixerSettings::Default()); }
AudioMixer::AudioMixer(const AudioMixerSettings& settings) { Configure(settings); }

std::vector<std::string> AudioMixer::Configure(const AudioMixerSettings& settings) {
    std::vector<std::string> faults;
    // Values set through SetFloat are lost here: each parameter starts again from its group's
    // Volume.
    _groups.clear();
    _parameters.clear();
    // The first group of a name, and the first group of a parameter, win.
    std::vector<const AudioMixerGroupSettings*> pending;
    std::set<std::string, std::less<>> names, parameters;
    // A group gets at most one of these faults. One refused for its parameter is left out
    // altogether, so groups that name it as parent fail below too.
    for (auto& g : settings.Groups) {
        if (g.Name.empty()) faults.push_back("a mixer group has no name");
        else if (!names.insert(g.Name).second) faults.push_back("the mixer group '" + g.Name + "' is named twice");
        else if (!g.VolumeParameter.empty() && !parameters.insert(g.VolumeParameter).second)
            faults.push_back("the mixer parameter '" + g.VolumeParameter + "' belongs to two groups");
        else pending.push_back(&g);
    }
    // Parents first: keep adding groups whose parent is known until no more can be.
    bool progress = true;
    // With Sfx listed before its parent Master, the first pass skips Sfx and adds Master, and the
    // second adds Sfx. A pass that adds nothing ends the loop, so a cycle of parents cannot keep
    // it running.
    while (progress && !pending.empty()) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const auto& g = **it;
            if (!g.Parent.empty() && !_groups.count(g.Parent)) {
                ++it;
                continue;
            }
            _groups[g.Name] = Group{g.Parent, g.VolumeParameter};
            if (!g.VolumeParameter.empty()) _parameters[g.VolumeParameter] = g.Volume;
            it = pending.erase(it);
            progress = true;
        }
    }
    for (auto* g : pending)
        faults.push_back("the mixer group '" + g->Name + "' has the parent '" + g->Parent +
                         "', which is not a group (or forms a loop)");
    ++_version;
    return faults;
}

bool AudioMixer::HasParameter(std::string_view name) const { return _parameters.find(name) != _parameters.end(); }

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    valueDb = it->second;
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    // Setting the same value again does not bump the version, which spares needless gain updates.
    if (it->second != valueDb) {
        it->second = valueDb;
        ++_version;
    }
    return true;
}

std::vector<std::string> AudioMixer::ParameterNames() const {
    std::vector<std::string> out;
    for (auto& [n, v] : _parameters) out.push_back(n);
    return out;
}

bool AudioMixer::HasGroup(std::string_view group) const { return _groups.find(group) != _groups.end(); }

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1;
    std::string_view name = group;
    // Sfx at -6 dB under Master at -20 dB gives about 0.501 * 0.1 = 0.05. An empty parent ends the
    // walk, and a group without a parameter counts as 1.
    for (int depth = 0; depth < 64 && !name.empty(); ++depth) {
        auto it = _groups.find(name);
        if (it == _groups.end()) break;
        if (!it->second.parameter.empty()) {
            auto p = _parameters.find(it->second.parameter);
            if (p != _parameters.end()) gain *= DbToLinear(p->second);
        }
        name = it->second.parent;
    }
    return gain;
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> out;
    for (auto& [n, g] : _groups) out.push_back(n);
    return out;
}

float AudioMixer::DbToLinear(float db) {
    // The formula would still give 0.0001 at -80 dB; the cut makes it real silence. -20 dB gives
    // 0.1, and values above 0 dB give more than 1.
    if (db <= MIN_DB) return 0;
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace Engine
