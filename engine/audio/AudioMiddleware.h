#pragma once
// The game's sound effects by name: sound groups (each with variations) played
// once in 2D, once at a world position, once at an entity's position, or
// following an entity with a handle to stop, pause, resume it and set its
// pitch; and a master volume level over all of them. The AudioSystem owns it
// and moves its voices every frame; components find it in the container:
//
//   _audio = container.Resolve<AudioMiddleware>();
//   if (_audio) _audio->PlayAt("BonusGot", point, 1.0f);
//
// A volume above 1 is passed on unchanged (Played reports it as given) and is
// clamped only at the output. Every play raises Played, so headless runs and
// tests can see which sound played where and how loud without a sound card.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundHandle.h"
#include "engine/events/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;
class Entity;
class SoundGroupTable;

struct SoundPlayed {
    std::string group;
    std::string clip;      // the chosen variation's clip name
    float volume = 1;      // as the caller gave it (unclamped)
    bool spatial = false;  // false: 2D
    Vec3 position{0, 0, 0};
    bool following = false;
    const Entity* source = nullptr;  // the entity it plays at or follows; valid while Played runs
};

class AudioMiddleware final : public Object {
public:
    static constexpr int MAX_VOICES = 64;  // voices of all groups at once

    AudioMiddleware(AudioDevice& device, const AudioMixer& mixer);
    ~AudioMiddleware() override;
    AudioMiddleware(const AudioMiddleware&) = delete;
    AudioMiddleware& operator=(const AudioMiddleware&) = delete;

    // Content ------------------------------------------------------------------
    /// Adds the table's groups (a group of the same name is replaced); returns the
    /// faults found (a group without a name or without a playable variation).
    std::vector<std::string> LoadGroups(const SoundGroupTable& table);
    void AddGroup(SoundGroup group);
    bool HasGroup(std::string_view name) const;
    const SoundGroup* FindGroup(std::string_view name) const;
    std::vector<std::string> GroupNames() const;

    // Playing ------------------------------------------------------------------
    /// Once, without position (interface sounds).
    void PlayOnce(std::string_view group, float volume = 1.0f);
    /// Once, at a world position.
    void PlayAt(std::string_view group, const Vec3& position, float volume = 1.0f);
    /// Once, at the entity's current position (it does not follow the entity).
    void PlayAt(std::string_view group, const Entity& entity, float volume = 1.0f);
    /// Following the entity until stopped (or, for a group that does not loop,
    /// until it ends); stops by itself when the entity is destroyed. An invalid
    /// handle when the group is unknown or no voice is free.
    SoundHandle PlayFollowing(std::string_view group, Entity& entity, float volume = 1.0f);
    void StopAll();

    /// 0..1 over every group (the settings screen sets 1 or 0).
    void SetMasterVolume(float level);
    float MasterVolume() const { return _master; }

    Event<const SoundPlayed&>& Played() { return _played; }
    int ActiveVoiceCount() const;
    int ActiveVoiceCount(std::string_view group) const;

    /// Once per frame (by the AudioSystem): follows entities, applies gains,
    /// frees voices whose sound has ended.
    void Update();

    // Used by SoundHandle ---------------------------------------------------------
    bool IsLive(int slot, uint32_t generation) const;
    VoiceState StateOf(int slot) const;
    void StopVoice(int slot);
    void PauseVoice(int slot);
    void ResumeVoice(int slot);
    void SetVoicePitch(int slot, float pitch);
    float VoicePitch(int slot) const;
    void SetVoiceVolume(int slot, float volume);
    float VoiceVolume(int slot) const;
    std::string VoiceGroup(int slot) const;
    std::string VoiceClip(int slot) const;

private:
    struct Voice {
        AudioDevice::VoiceId id = AudioDevice::NO_VOICE;
        uint32_t generation = 0;
        bool live = false;
        const SoundGroup* group = nullptr;
        const SoundVariation* variation = nullptr;
        float volume = 1;  // the caller's
        float pitch = 1;
        bool spatial = false;
        bool following = false;
        Ref<Entity> target;
        bool paused = false;
    };
    SoundHandle Start(std::string_view group, float volume, bool spatial, const Vec3& position, Entity* follow,
                      const Entity* source);
    void ApplyGain(Voice& v);
    void Free(Voice& v);
    void WarnUnknown(std::string_view group);

    AudioDevice& _device;
    const AudioMixer& _mixer;
    std::map<std::string, std::unique_ptr<SoundGroup>, std::less<>> _groups;
    std::vector<Voice> _voices;
    std::set<std::string, std::less<>> _warned;
    float _master = 1;
    Event<const SoundPlayed&> _played;
};

}  // namespace Engine
