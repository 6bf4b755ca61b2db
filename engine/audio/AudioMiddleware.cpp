/*
 * Plays named sound groups on a fixed pool of device voices. The Play methods go through Start,
 * which picks a variation, claims a free slot, sets up its device voice and returns a handle made
 * of slot and generation. Update then goes over the live slots to move followers, refresh gains
 * and release ended sounds through Free. A freed slot keeps its device voice for the next sound
 * until the destructor destroys it. Live voices point into the groups held in _groups, so a group
 * may be replaced only after its voices are freed.
 */
#include "engine/audio/AudioMiddleware.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundGroupTable.h"
#include "engine/log/Log.h"
#include "engine/random/PresentationRandom.h"
#include "engine/scene/Entity.h"

#include <algorithm>

namespace Engine {

AudioMiddleware::AudioMiddleware(AudioDevice& device, const AudioMixer& mixer) : _device(device), _mixer(mixer) {
    // Sized once and never again, so references to voices held in Start and Update stay valid.
    _voices.resize(MAX_VOICES);
}

AudioMiddleware::~AudioMiddleware() {
    for (Voice& v : _voices)
        if (v.id != AudioDevice::NO_VOICE) _device.DestroyVoice(v.id);
}

std::vector<std::string> AudioMiddleware::LoadGroups(const SoundGroupTable& table) {
    std::vector<std::string> faults;
    // Names are compared within this table only, so loading a table a second time is no fault.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < table.Groups.size(); ++i) {
        const SoundGroup& g = table.Groups[i];
        std::string where = table.AssetPath() + " /Groups/" + std::to_string(i);
        if (g.Name.empty()) {
            faults.push_back(where + ": a sound group needs a Name");
            continue;
        }
        if (!seen.insert(g.Name).second) faults.push_back(where + ": the sound group '" + g.Name + "' is named twice");
        bool playable = std::any_of(g.Variations.begin(), g.Variations.end(), [](auto& v) { return bool(v.Clip); });
        if (!playable) faults.push_back(where + ": the sound group '" + g.Name + "' has no variation with a clip");
        if (!_mixer.HasGroup(g.Bus))
            faults.push_back(where + ": the sound group '" + g.Name + "' plays through '" + g.Bus +
                             "', which is not a mixer group");
        // A named group is added in spite of its faults; of two with the same name the later one
        // stays.
        AddGroup(g);
    }
    return faults;
}

void AudioMiddleware::AddGroup(SoundGroup group) {
    // Voices point at their group: stop those of a group being replaced.
    for (Voice& v : _voices)
        if (v.live && v.group && v.group->Name == group.Name) Free(v);
    // Copied first, because the group is moved from on the next line.
    std::string name = group.Name;
    _groups[name] = std::make_unique<SoundGroup>(std::move(group));
    // Lets the warning appear again if the name fails to play later.
    _warned.erase(name);
}

bool AudioMiddleware::HasGroup(std::string_view name) const { return _groups.find(name) != _groups.end(); }

const SoundGroup* AudioMiddleware::FindGroup(std::string_view name) const {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioMiddleware::GroupNames() const {
    std::vector<std::string> out;
    for (auto& [n, g] : _groups) out.push_back(n);
    return out;
}

void AudioMiddleware::WarnUnknown(std::string_view group) {
    // The insert succeeds only the first time, so a name requested every frame logs one line.
    if (_warned.insert(std::string(group)).second)
        Log::Warning("AudioMiddleware", "No sound group '" + std::string(group) + "': nothing plays");
}

void AudioMiddleware::PlayOnce(std::string_view group, float volume) {
    Start(group, volume, false, {0, 0, 0}, nullptr, nullptr);
}

void AudioMiddleware::PlayAt(std::string_view group, const Vec3& position, float volume) {
    Start(group, volume, true, position, nullptr, nullptr);
}

void AudioMiddleware::PlayAt(std::string_view group, const Entity& entity, float volume) {
    Start(group, volume, true, entity.GetTransform().Position(), nullptr, &entity);
}

SoundHandle AudioMiddleware::PlayFollowing(std::string_view group, Entity& entity, float volume) {
    return Start(group, volume, true, entity.GetTransform().Position(), &entity, &entity);
}

SoundHandle AudioMiddleware::Start(std::string_view name, float volume, bool spatial, const Vec3& position,
                                   Entity* follow, const Entity* source) {
    const SoundGroup* group = FindGroup(name);
    if (!group) {
        WarnUnknown(name);
        return {};
    }
    // Variations without a clip are left out of the draw, so a chosen one can be played.
    std::vector<const SoundVariation*> playable;
    for (auto& var : group->Variations)
        if (var.Clip) playable.push_back(&var);
    if (playable.empty()) {
        WarnUnknown(name);
        return {};
    }
    // Drawn before any check that depends on the device, so that a run draws the
    // same numbers with a sound card, without one and on the capture device.
    const SoundVariation* variation =
        playable.size() == 1 ? playable[0] : playable[static_cast<size_t>(PresentationRandom::Range(0, static_cast<int>(playable.size())))];
    // At least one voice is allowed: a MaxVoices of 0 still lets one sound play. With 2, a third
    // start is dropped, not queued.
    if (ActiveVoiceCount(name) >= std::max(1, group->MaxVoices)) return {};
    int slot = -1;
    for (int i = 0; i < MAX_VOICES; ++i)
        if (!_voices[static_cast<size_t>(i)].live) {
            slot = i;
            break;
        }
    if (slot < 0) return {};
    Voice& v = _voices[static_cast<size_t>(slot)];
    // A device voice is made on the slot's first use and then kept. If that fails the slot is not
    // yet live, so a later start tries again.
    if (v.id == AudioDevice::NO_VOICE) v.id = _device.CreateVoice();
    if (v.id == AudioDevice::NO_VOICE) return {};
    v.live = true;
    // Makes handles to the slot's earlier sound stale: a handle with generation 5 fails IsLive
    // once the slot runs as 6.
    ++v.generation;
    v.group = group;
    v.variation = variation;
    v.volume = volume;
    v.pitch = 1;
    v.spatial = spatial;
    v.following = follow != nullptr;
    v.target = follow ? Ref<Entity>(follow) : Ref<Entity>();
    v.paused = false;
    // Everything is set before Play, so the sound does not begin with the gain, pitch or place of
    // the slot's previous one.
    _device.SetClip(v.id, variation->Clip.Clip());
    _device.SetLooping(v.id, group->Loop && v.following);  // a one-shot plays once
    _device.SetPitch(v.id, 1);
    _device.SetSpatial(v.id, spatial);
    _device.SetDistances(v.id, group->MinDistance, group->MaxDistance);
    if (spatial) _device.SetPosition(v.id, position);
    ApplyGain(v);
    _device.Play(v.id);
    // Reached only by a sound that got a voice; the refused starts above raise nothing.
    _played.Invoke(SoundPlayed{group->Name, variation->Clip->Name(), volume, spatial, position, v.following, source});
    return SoundHandle(this, slot, v.generation);
}

void AudioMiddleware::ApplyGain(Voice& v) {
    // The product is clamped, not its factors, so a loud request can make up for a quiet bus: 1.5
    // * 0.8 * 1 * 0.5 * 1 gives 0.6. The voice must have a group and a variation, which holds
    // while it is live.
    float gain = v.volume * v.group->Volume * v.variation->Volume * _mixer.GroupGain(v.group->Bus) * _master;
    _device.SetGain(v.id, std::clamp(gain, 0.0f, 1.0f));
}

// Ends the sound but leaves id and generation alone: the id is used again, and the generation must
// go on counting for old handles to fail. On a slot that is not live it does nothing.
void AudioMiddleware::Free(Voice& v) {
    if (!v.live) return;
    _device.Stop(v.id);
    _device.SetClip(v.id, nullptr);
    v.live = false;
    v.target.Reset();
    v.group = nullptr;
    v.variation = nullptr;
}

void AudioMiddleware::StopAll() {
    for (Voice& v : _voices) Free(v);
}

void AudioMiddleware::SetMasterVolume(float level) {
    // Live voices get the new level at once rather than at the next Update.
    _master = std::clamp(level, 0.0f, 1.0f);
    for (Voice& v : _voices)
        if (v.live) ApplyGain(v);
}

int AudioMiddleware::ActiveVoiceCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.live; }));
}

// Start compares this with MaxVoices. Paused sounds count too, as they stay live.
int AudioMiddleware::ActiveVoiceCount(std::string_view group) const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [&](const Voice& v) { return v.live && v.group && v.group->Name == group; }));
}

void AudioMiddleware::Update() {
    for (Voice& v : _voices) {
        if (!v.live) continue;
        if (v.following) {
            Entity* e = v.target.Get();
            // An entity that is gone or being destroyed ends its sound here, looping or not.
            if (!e || e->IsDestroying()) {
                Free(v);
                continue;
            }
            _device.SetPosition(v.id, e->GetTransform().Position());
        }
        // A paused voice is not freed by this test. Others are freed once the device reports them
        // stopped, or they would go on counting against MaxVoices and the pool.
        if (!v.paused && _device.State(v.id) == VoiceState::Stopped) {
            Free(v);
            continue;
        }
        // Repeated every frame, so that mixer changes reach sounds already playing.
        ApplyGain(v);
    }
}

// Tells whether a handle still means the sound it was given for. The methods below index _voices
// without a range check, so a caller has to ask here first.
bool AudioMiddleware::IsLive(int slot, uint32_t generation) const {
    if (slot < 0 || slot >= MAX_VOICES) return false;
    const Voice& v = _voices[static_cast<size_t>(slot)];
    return v.live && v.generation == generation;
}
VoiceState AudioMiddleware::StateOf(int slot) const {
    const Voice& v = _voices[static_cast<size_t>(slot)];
    if (v.paused) return VoiceState::Paused;
    return _device.State(v.id);
}
void AudioMiddleware::StopVoice(int slot) { Free(_voices[static_cast<size_t>(slot)]); }
void AudioMiddleware::PauseVoice(int slot) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    if (v.paused) return;
    v.paused = true;
    _device.Pause(v.id);
}
void AudioMiddleware::ResumeVoice(int slot) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    if (!v.paused) return;
    v.paused = false;
    _device.Play(v.id);  // a paused voice goes on where it was
}
void AudioMiddleware::SetVoicePitch(int slot, float pitch) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    v.pitch = pitch;
    _device.SetPitch(v.id, pitch);
}
float AudioMiddleware::VoicePitch(int slot) const { return _voices[static_cast<size_t>(slot)].pitch; }
void AudioMiddleware::SetVoiceVolume(int slot, float volume) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    v.volume = volume;
    ApplyGain(v);
}
float AudioMiddleware::VoiceVolume(int slot) const { return _voices[static_cast<size_t>(slot)].volume; }
std::string AudioMiddleware::VoiceGroup(int slot) const {
    const Voice& v = _voices[static_cast<size_t>(slot)];
    // A freed slot has no group and reads as empty.
    return v.group ? v.group->Name : "";
}
std::string AudioMiddleware::VoiceClip(int slot) const {
    const Voice& v = _voices[static_cast<size_t>(slot)];
    return v.variation && v.variation->Clip ? v.variation->Clip->Name() : "";
}

}  // namespace Engine
