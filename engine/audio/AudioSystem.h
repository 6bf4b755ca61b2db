#pragma once
// Sound for one scene, as a scene system: the device, the mixer, the
// middleware of sound groups, the sources and the listener. The application
// makes one, attaches it to the scene and loads the sound content:
//
//   auto audio = AudioSystem::CreateDefault();     // sound card, or one warning and silence
//   audio->Attach(scene);                          // adds the system, binds it, its mixer and middleware
//   audio->LoadContent(library);                   // sounds/mixer.json, sounds/sound-groups.json
//
// Headless runs use CreateForHeadless() (silent device, one warning line);
// tests use CreateCapture() and read the rendered sound from CaptureDevice().
//
// After every LateUpdate the system moves the listener to its entity, moves
// 3D sources to theirs, applies the mixer to every gain, updates the
// middleware's voices and lets the frame's real time pass on the device (a
// sound card plays in real time whatever the game's time scale). Timings of
// gameplay sound (pool returns, fades) are the callers' and use the game clock.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioSource;
class AudioListener;
class ContentLibrary;
class OpenAlDevice;
class Scene;

class AudioSystem final : public SceneSystem, public Object {
public:
    static constexpr int CAPTURE_SAMPLE_RATE = 22050;  // Hz
    static constexpr const char* MIXER_PATH = "sounds/mixer.json";
    static constexpr const char* GROUPS_PATH = "sounds/sound-groups.json";

    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The default sound card; when none opens, one warning line and the silent device.
    static std::unique_ptr<AudioSystem> CreateDefault();
    /// The silent device, with one warning line saying that nothing will be heard.
    static std::unique_ptr<AudioSystem> CreateForHeadless();
    /// An in-memory capture device (OpenAL loopback) for tests; the silent device
    /// (with a warning) where OpenAL cannot render to memory.
    static std::unique_ptr<AudioSystem> CreateCapture(int sampleRate = CAPTURE_SAMPLE_RATE);

    /// Adds the system to the scene and binds AudioSystem, AudioMixer and
    /// AudioMiddleware in the scene's container. Either may be destroyed first:
    /// a system that goes before its scene takes itself out of it.
    void Attach(Scene& scene);
    void Detach(Scene& scene);
    /// Loads the mixer layout and the sound groups (either file may be absent:
    /// the default mixer, no groups); logs every fault and returns false on any.
    bool LoadContent(ContentLibrary& library, const std::string& mixerPath = MIXER_PATH,
                     const std::string& groupsPath = GROUPS_PATH);

    AudioDevice& Device() { return *_device; }
    /// The capture device, or nullptr when the system plays elsewhere.
    OpenAlDevice* CaptureDevice() const;
    AudioMixer& Mixer() { return _mixer; }
    AudioMiddleware& Middleware() { return *_middleware; }

    /// The global listener volume: 0..1 over every sound.
    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    /// The app left the screen (a phone's home button): every playing source
    /// pauses until Resume, which plays on exactly those.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return _suspended; }

    // Sources and listeners register themselves.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    AudioListener* ActiveListener() const;
    size_t SourceCount() const { return _sources.size(); }
    /// The sources playing now (the debug overlay's voices).
    int PlayingCount() const;
    /// The final gain of the loudest source playing, listener volume included, 0..1.
    float PeakGain() const;

    void AfterLateUpdate(Scene& scene) override;
    /// Moves everything to the device and lets `realSeconds` pass (AfterLateUpdate does this every frame).
    void Update(float realSeconds);

private:
    std::unique_ptr<AudioDevice> _device;
    AudioMixer _mixer;
    std::unique_ptr<AudioMiddleware> _middleware;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;  // last enabled is heard
    float _listenerVolume = 1;
    bool _suspended = false;
    std::vector<AudioSource*> _suspendedSources;  // paused by Suspend
    Scene* _scene = nullptr;
    std::weak_ptr<void> _sceneAlive;  // expires with the scene's container
};

}  // namespace Engine
