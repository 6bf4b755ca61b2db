#pragma once
// Registers the sound components and assets with the content registry, so
// content can name them: AudioSource, AudioListener, AudioMixerSettings,
// SoundGroupTable.
namespace Engine {

class ComponentRegistry;

void RegisterAudioTypes(ComponentRegistry& registry);

}  // namespace Engine
