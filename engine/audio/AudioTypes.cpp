/*
 * Hands two component types and two asset types to the registry passed in; it keeps no state of
 * its own, so each registry needs its own call.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGroupTable.h"
#include "engine/content/ComponentRegistry.h"

namespace Engine {

void RegisterAudioTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<AudioSource>();
    registry.RegisterComponent<AudioListener>();
    registry.RegisterAsset<AudioMixerSettings>();
    registry.RegisterAsset<SoundGroupTable>();
}

}  // namespace Engine
