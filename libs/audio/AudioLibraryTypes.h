#pragma once
// Registers the audio library's components with the content registry:
// AudioManager, AudioPool, AudioPlayer, MainThemeController,
// UIPlaySoundOnButtonClick, ExposedAudioParams.
namespace Engine {
class ComponentRegistry;
}

namespace Velmor::Audio {

void RegisterAudioLibraryTypes(Engine::ComponentRegistry& registry);

}  // namespace Velmor::Audio
