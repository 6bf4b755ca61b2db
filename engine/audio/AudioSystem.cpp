/*
 * Keeps raw pointers to the registered sources and listeners and drives them, with the mixer and
 * the middleware, onto one device. Attach publishes the system in a scene's container and Detach
 * withdraws it; a token owned by that container tells whether the stored scene pointer is still
 * good. Sources and listeners have to unregister before they die, because Update and Suspend
 * follow the pointers unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/SoundGroupTable.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr const char* WHO = "AudioSystem";
constexpr const char* SCENE_TOKEN = "AudioSystem.Scene";
// Carries no data, as only its lifetime counts: the container owns it and the system watches it
// through a weak pointer.
struct SceneToken {};

// Loads the asset at `path` and hands it to `apply`; every content error and
// every fault `apply` returns (after `faultPrefix`) is logged. True without any.
template <class T, class Apply>
bool LoadAndApply(ContentLibrary& library, const std::string& path, const std::string& faultPrefix, Apply apply) {
    ContentErrors errors;
    auto asset = library.LoadAsset<T>(path, errors);
    errors.LogAll(WHO);
    // An asset that loaded with errors is still applied when there is one, but the result stays
    // false.
    bool ok = errors.Empty();
    if (asset)
        for (const std::string& fault : apply(*asset)) {
            Log::Error(WHO, faultPrefix + fault);
            ok = false;
        }
    return ok;
}
}  // namespace

// The middleware is built on references to the device and the mixer, so both must stay declared
// before it in the class.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : _device(device ? std::move(device) : std::make_unique<SilentAudioDevice>()),
      _middleware(std::make_unique<AudioMiddleware>(*_device, _mixer)) {}

AudioSystem::~AudioSystem() {
    // An expired token means the container has gone, so _scene may dangle and must not be touched.
    if (_scene && !_sceneAlive.expired()) Detach(*_scene);
    _middleware.reset();
    // Sources outliving the system keep a dead handle to it; their voices go with the device.
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault() {
    std::string error;
    if (auto out = OpenAlDevice::OpenOutput(error)) return std::make_unique<AudioSystem>(std::move(out));
    Log::Warning(WHO, "No audio device (" + error + "): the game runs silent");
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudioDevice>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateForHeadless() {
    Log::Warning(WHO, "No audio device in a headless run: sounds play silently");
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudioDevice>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateCapture(int sampleRate) {
    std::string error;
    if (auto cap = OpenAlDevice::OpenCapture(sampleRate, error)) return std::make_unique<AudioSystem>(std::move(cap));
    Log::Warning(WHO, "No capture device (" + error + "): sounds play silently");
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudioDevice>());
}

// The cast holds only as long as no other device class reports Kind::Capture.
OpenAlDevice* AudioSystem::CaptureDevice() const {
    return _device->GetKind() == AudioDevice::Kind::Capture ? static_cast<OpenAlDevice*>(_device.get()) : nullptr;
}

void AudioSystem::Attach(Scene& scene) {
    // A system serves one scene at a time; attaching again, even to the same scene, first undoes
    // the earlier attachment.
    if (_scene && !_sceneAlive.expired()) Detach(*_scene);
    scene.AddSystem(*this);
    Container& c = scene.GetContainer();
    auto token = std::make_shared<SceneToken>();
    _sceneAlive = token;
    _scene = &scene;
    c.BindShared(token, SCENE_TOKEN);
    c.Bind<AudioSystem>(*this);
    c.Bind<AudioMixer>(_mixer);
    c.Bind<AudioMiddleware>(*_middleware);
}

void AudioSystem::Detach(Scene& scene) {
    scene.RemoveSystem(*this);
    Container& c = scene.GetContainer();
    // Unbinds only what still points at this system, so bindings replaced by another system
    // survive.
    if (c.Resolve<AudioSystem>() == this) c.Unbind<AudioSystem>();
    if (c.Resolve<AudioMixer>() == &_mixer) c.Unbind<AudioMixer>();
    if (c.Resolve<AudioMiddleware>() == _middleware.get()) c.Unbind<AudioMiddleware>();
    if (_scene == &scene) {
        c.Unbind<SceneToken>(SCENE_TOKEN);
        _scene = nullptr;
        _sceneAlive.reset();
    }
}

bool AudioSystem::LoadContent(ContentLibrary& library, const std::string& mixerPath, const std::string& groupsPath) {
    bool ok = true;
    if (library.Exists(mixerPath))
        ok = LoadAndApply<AudioMixerSettings>(library, mixerPath, mixerPath + ": ",
                                              [this](const AudioMixerSettings& s) { return _mixer.Configure(s); });
    if (library.Exists(groupsPath)) {
        if (!LoadAndApply<SoundGroupTable>(library, groupsPath, "",
                                           [this](const SoundGroupTable& t) { return _middleware->LoadGroups(t); }))
            ok = false;
    } else {
        Log::Warning(WHO, "No sound groups at '" + groupsPath + "': the game's effects stay silent");
    }
    return ok;
}

void AudioSystem::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    _device->SetListenerGain(_listenerVolume);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}
// Also leaves the suspended list, or Resume would call UnPause on a source that may be gone.
void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
    std::erase(_suspendedSources, &source);
}

// Records only the sources playing at this moment: with two playing and one paused by the game,
// Resume restarts the two and leaves the third paused.
void AudioSystem::Suspend() {
    if (_suspended) return;
    _suspended = true;
    for (AudioSource* s : _sources)
        if (s->IsPlaying()) {
            s->Pause();
            _suspendedSources.push_back(s);
        }
}

void AudioSystem::Resume() {
    if (!_suspended) return;
    _suspended = false;
    std::vector<AudioSource*> paused = std::move(_suspendedSources);
    _suspendedSources.clear();
    for (AudioSource* s : paused) s->UnPause();
}

// Erasing first moves a listener registered again to the back, where it is heard: A, B, then A
// gives B, A. When A leaves, B takes over.
void AudioSystem::Register(AudioListener& listener) {
    std::erase(_listeners, &listener);
    _listeners.push_back(&listener);
}
void AudioSystem::Unregister(AudioListener& listener) { std::erase(_listeners, &listener); }

AudioListener* AudioSystem::ActiveListener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

void AudioSystem::AfterLateUpdate(Scene& scene) { Update(scene.GetTime().UnscaledDeltaTime()); }

// Positions and gains go out before time advances, since a capture device renders inside Advance
// and would otherwise use the previous frame's values. With no listener the device is sent no new
// pose.
void AudioSystem::Update(float realSeconds) {
    if (AudioListener* l = ActiveListener()) {
        const Transform& t = l->GetTransform();
        _device->SetListener(t.Position(), t.Forward(), t.Up());
    }
    for (AudioSource* s : _sources) s->Refresh();
    _middleware->Update();
    _device->Advance(realSeconds);
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

// Each source is clamped before the listener volume applies: volume 1 with group gain 1.5 counts
// as 1, and listener volume 0.5 makes that 0.5, not 0.75. No source playing gives 0, and distance
// does not enter.
float AudioSystem::PeakGain() const {
    float peak = 0;
    for (const AudioSource* s : _sources)
        if (s->IsPlaying()) peak = std::max(peak, std::clamp(s->Volume() * _mixer.GroupGain(s->OutputGroup()), 0.0f, 1.0f));
    return peak * _listenerVolume;
}

}  // namespace Engine
