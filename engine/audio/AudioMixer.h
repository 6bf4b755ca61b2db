#pragma once
// The mixer: named groups that sources send their sound to, and named float
// parameters in decibels (each group's volume). Parameters can be read, set
// and asked for by name; an unknown name changes nothing and reads as absent.
#include "engine/audio/AudioMixerSettings.h"
#include "engine/scene/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer final : public Object {
public:
    static constexpr float MIN_DB = -80.0f;  // dB at and below which a group is silent
    static constexpr float MAX_DB = 0.0f;    // dB: a group at its recorded level, the loudest a setting may ask

    AudioMixer();  // the default layout
    explicit AudioMixer(const AudioMixerSettings& settings);

    /// Replaces the layout; faults (a parent that does not exist, a group named
    /// twice, a loop of parents) are returned as messages and the group is left out.
    std::vector<std::string> Configure(const AudioMixerSettings& settings);

    bool HasParameter(std::string_view name) const;
    /// The parameter's value in dB; false (value untouched) when it does not exist.
    bool GetFloat(std::string_view name, float& valueDb) const;
    /// Sets a parameter in dB; false when it does not exist.
    bool SetFloat(std::string_view name, float valueDb);
    std::vector<std::string> ParameterNames() const;

    bool HasGroup(std::string_view group) const;
    /// Linear gain of a group: its volume times its parents'. Unknown groups play at 1.
    float GroupGain(std::string_view group) const;
    std::vector<std::string> GroupNames() const;
    /// The group sources use when they name none.
    static constexpr std::string_view DEFAULT_GROUP = "Sfx";

    /// 10^(dB/20), 0 at and below MIN_DB.
    static float DbToLinear(float db);
    /// Bumped at every change, so that the system knows when gains must be recomputed.
    unsigned Version() const { return _version; }

private:
    struct Group {
        std::string parent;
        std::string parameter;
    };
    std::map<std::string, Group, std::less<>> _groups;
    std::map<std::string, float, std::less<>> _parameters;  // dB
    unsigned _version = 0;
};

}  // namespace Engine
