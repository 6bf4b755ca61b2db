/*
 * Lists the audio components for the content registry in one function, so a caller needs none of
 * their headers.
 */
#include "libs/audio/AudioLibraryTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "libs/audio/AudioManager.h"
#include "libs/audio/AudioPlayer.h"
#include "libs/audio/AudioPool.h"
#include "libs/audio/ExposedAudioParams.h"
#include "libs/audio/MainThemeController.h"
#include "libs/audio/UIPlaySoundOnButtonClick.h"

namespace Velmor::Audio {

// A component added to this library needs its header above and its own line here, with the class
// as template argument.
void RegisterAudioLibraryTypes(Engine::ComponentRegistry& registry) {
    registry.RegisterComponent<AudioManager>();
    registry.RegisterComponent<AudioPool>();
    registry.RegisterComponent<AudioPlayer>();
    registry.RegisterComponent<MainThemeController>();
    registry.RegisterComponent<UIPlaySoundOnButtonClick>();
    registry.RegisterComponent<ExposedAudioParams>();
}

}  // namespace Velmor::Audio
