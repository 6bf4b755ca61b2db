/*
 * Maps voice ids to OpenAL sources and clips to OpenAL buffers, with one buffer shared by the
 * voices on the same clip. Voice calls go through SourceOf, which makes this device's context
 * current and turns an unknown id into 0, on which they do nothing. DropIdleBuffers takes buffers
 * from stopped voices, and Play and SetOffset put them back through Reattach. In capture mode
 * Advance converts time to frames and Render appends them to the captured sound.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

// Plain shared state without a lock, so the devices have to be driven from one thread.
ALCcontext* g_current = nullptr;  // the context made current last (OpenAL has one per process)

LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}
LPALCRENDERSAMPLESSOFT RenderSamples() {
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

// Keeps stderr quiet while OpenAL probes for a sound card: ALSA and OpenAL
// print a dozen lines when there is none, and the caller logs one clear line.
class QuietStderr {
public:
    // Flushing before each switch sends earlier text to the real stderr and text buffered
    // meanwhile to /dev/null. The redirection covers the whole process, other threads included.
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }

private:
    int _saved = -1;
};

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenOutput(std::string& error) {
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    ALCdevice* dev = nullptr;
    ALCcontext* ctx = nullptr;
    {
        QuietStderr quiet;
        dev = alcOpenDevice(nullptr);
        if (dev) ctx = alcCreateContext(dev, nullptr);
    }
    if (!dev) {
        error = "no sound card could be opened";
        return nullptr;
    }
    if (!ctx) {
        alcCloseDevice(dev);
        error = "the sound card opened but refused a context";
        return nullptr;
    }
    d->_device = dev;
    d->_context = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    d->_name = name ? name : "OpenAL output";
    ALCint rate = 0;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
    d->_sampleRate = rate;
    if (d->MakeCurrent()) alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenCapture(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !LoopbackOpen() || !RenderSamples()) {
        error = "OpenAL has no loopback rendering (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* dev = LoopbackOpen()(nullptr);
    if (!dev) {
        error = "the OpenAL loopback device did not open";
        return nullptr;
    }
    // Mono float gives one float per frame, which is the layout Render's buffer relies on; the
    // list ends at the 0.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx) {
        alcCloseDevice(dev);
        error = "the OpenAL loopback device refused mono float sound at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->_device = dev;
    d->_context = ctx;
    d->_capture = true;
    d->_sampleRate = sampleRate;
    d->_name = "OpenAL capture";
    if (d->MakeCurrent()) alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return d;
}

// The order matters: OpenAL will not delete a buffer still attached to a source, and a context
// must not be current when destroyed nor outlive its device.
OpenAlDevice::~OpenAlDevice() {
    if (MakeCurrent()) {
        for (auto& [id, src] : _sources) {
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, 0);
            alDeleteSources(1, &src);
        }
        for (auto& [ptr, entry] : _buffers) alDeleteBuffers(1, &entry.second);
    }
    if (g_current == _context) {
        alcMakeContextCurrent(nullptr);
        g_current = nullptr;
    }
    if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

bool OpenAlDevice::MakeCurrent() const {
    auto* ctx = static_cast<ALCcontext*>(_context);
    if (!ctx) return false;
    // Also asks OpenAL itself, since code outside this class can switch the context without
    // updating g_current.
    if (g_current != ctx || alcGetCurrentContext() != ctx) {
        if (!alcMakeContextCurrent(ctx)) return false;
        g_current = ctx;
    }
    return true;
}

unsigned OpenAlDevice::SourceOf(VoiceId voice) const {
    auto it = _sources.find(voice);
    if (it == _sources.end() || !MakeCurrent()) return 0;
    return it->second;
}

// The cache entry owns the clip as well as the buffer, so the clip's address, which is the key,
// cannot pass to another clip while cached. Needs a non-null clip and a current context.
unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) return it->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& s = clip->Samples();
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->SampleRate());
    _buffers[clip.get()] = {clip, buffer};
    return buffer;
}

AudioDevice::VoiceId OpenAlDevice::CreateVoice() {
    if (!MakeCurrent()) return NO_VOICE;
    ALuint src = 0;
    alGetError();
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) return NO_VOICE;  // out of hardware voices
    // With OpenAL's default roll-off of 1 the clamped inverse model gives a gain of 10 / distance
    // here: 1 up to 10 units, 0.25 at 40, and 0.05 from 200 on.
    alSourcef(src, AL_REFERENCE_DISTANCE, 10.0f);
    alSourcef(src, AL_MAX_DISTANCE, 200.0f);
    // A relative source at the origin sits on the listener, so a new voice is heard as 2D until
    // SetSpatial.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    VoiceId id = _next++;
    _sources[id] = src;
    return id;
}

void OpenAlDevice::DestroyVoice(VoiceId voice) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    alDeleteSources(1, &src);
    _sources.erase(voice);
    _clips.erase(voice);
}

void OpenAlDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    // OpenAL refuses a new buffer on a playing or paused source, so stopping comes first.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(clip)) : 0);
    if (clip) _clips[voice] = std::move(clip);
    else _clips.erase(voice);
}

void OpenAlDevice::Reattach(VoiceId voice, unsigned src) {
    auto it = _clips.find(voice);
    if (it == _clips.end()) return;
    // Touches only a source without a buffer: a playing or paused one kept its own and would
    // refuse the change.
    ALint attached = 0;
    alGetSourcei(src, AL_BUFFER, &attached);
    if (attached == 0) alSourcei(src, AL_BUFFER, static_cast<ALint>(BufferFor(it->second)));
}

// Works in three passes: note the clips that are playing or paused, detach the others, then
// delete. With voice 1 playing clip A, voice 2 stopped on A and voice 3 stopped on B, A stays for
// both and B goes; 3000 samples of B count as 6000 bytes.
AudioDevice::Dropped OpenAlDevice::DropIdleBuffers() {
    Dropped dropped;
    if (!MakeCurrent()) return dropped;
    // Voices that are stopped let go of their buffer; playing and paused ones keep it.
    std::map<const AudioClip*, bool> held;
    for (auto& [voice, src] : _sources) {
        auto clip = _clips.find(voice);
        if (clip == _clips.end()) continue;
        ALint st = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING || st == AL_PAUSED) held[clip->second.get()] = true;
    }
    // Must come before the deletion, which OpenAL refuses for an attached buffer. _clips keeps its
    // entry so Reattach can upload the clip again.
    for (auto& [voice, src] : _sources) {
        auto clip = _clips.find(voice);
        if (clip != _clips.end() && !held.count(clip->second.get())) alSourcei(src, AL_BUFFER, 0);
    }
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (held.count(it->first)) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.second);
        ++dropped.buffers;
        dropped.bytes += it->second.first->Samples().size() * sizeof(int16_t);
        it = _buffers.erase(it);
    }
    return dropped;
}
void OpenAlDevice::SetGain(VoiceId voice, float gain) {
    if (ALuint src = SourceOf(voice)) alSourcef(src, AL_GAIN, gain < 0 ? 0 : (gain > 1 ? 1 : gain));
}
void OpenAlDevice::SetPitch(VoiceId voice, float pitch) {
    // OpenAL takes only pitches above 0, so 0 and negative values become 0.01.
    if (ALuint src = SourceOf(voice)) alSourcef(src, AL_PITCH, pitch < 0.01f ? 0.01f : pitch);
}
void OpenAlDevice::SetLooping(VoiceId voice, bool looping) {
    if (ALuint src = SourceOf(voice)) alSourcei(src, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}
void OpenAlDevice::SetSpatial(VoiceId voice, bool spatial) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    alSourcei(src, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    // For a relative source the position is an offset from the listener, so an old world position
    // would pull the 2D sound off-centre.
    if (!spatial) alSource3f(src, AL_POSITION, 0, 0, 0);
}
void OpenAlDevice::SetPosition(VoiceId voice, const Vec3& p) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    // Ignored for a 2D voice, whose position has to stay at the origin; call SetSpatial first.
    ALint relative = AL_TRUE;
    alGetSourcei(src, AL_SOURCE_RELATIVE, &relative);
    if (!relative) alSource3f(src, AL_POSITION, p.x, p.y, p.z);
}
void OpenAlDevice::SetDistances(VoiceId voice, float minDistance, float maxDistance) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    // Keeps the range from being empty: a minimum of 10 with a maximum of 5 gives 10 to 10.01, and
    // a minimum of 0 becomes 0.01.
    alSourcef(src, AL_REFERENCE_DISTANCE, minDistance > 0 ? minDistance : 0.01f);
    alSourcef(src, AL_MAX_DISTANCE, maxDistance > minDistance ? maxDistance : minDistance + 0.01f);
}
void OpenAlDevice::Play(VoiceId voice) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    Reattach(voice, src);
    alSourcePlay(src);
}
void OpenAlDevice::Pause(VoiceId voice) {
    if (ALuint src = SourceOf(voice)) alSourcePause(src);
}
void OpenAlDevice::Stop(VoiceId voice) {
    if (ALuint src = SourceOf(voice)) alSourceStop(src);
}
VoiceState OpenAlDevice::State(VoiceId voice) const {
    ALuint src = SourceOf(voice);
    if (!src) return VoiceState::Stopped;
    ALint st = AL_STOPPED;
    alGetSourcei(src, AL_SOURCE_STATE, &st);
    // A source that has not played yet is AL_INITIAL and counts as stopped.
    return st == AL_PLAYING ? VoiceState::Playing : (st == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped);
}
float OpenAlDevice::Offset(VoiceId voice) const {
    ALuint src = SourceOf(voice);
    float off = 0;
    if (src) alGetSourcef(src, AL_SEC_OFFSET, &off);
    return off;
}
void OpenAlDevice::SetOffset(VoiceId voice, float seconds) {
    ALuint src = SourceOf(voice);
    if (!src) return;
    // The offset applies to the attached buffer, so one dropped earlier has to be back first.
    Reattach(voice, src);
    alSourcef(src, AL_SEC_OFFSET, seconds < 0 ? 0 : seconds);
}
void OpenAlDevice::SetListener(const Vec3& p, const Vec3& f, const Vec3& u) {
    if (!MakeCurrent()) return;
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}
void OpenAlDevice::SetListenerGain(float gain) {
    if (MakeCurrent()) alListenerf(AL_GAIN, gain < 0 ? 0 : gain);
}

// Carries the fraction over so no time is lost: at 22050 Hz, 0.016 s owes 352.8 frames, so 352 are
// rendered and 0.8 waits; the next 0.016 s makes 353.6 and renders 353.
void OpenAlDevice::Advance(float seconds) {
    if (!_capture || seconds <= 0) return;
    _pendingFrames += static_cast<double>(seconds) * _sampleRate;
    int frames = static_cast<int>(std::floor(_pendingFrames));
    _pendingFrames -= frames;
    Render(frames);
}

// Calling it directly leaves the fraction owed by Advance alone. The captured sound grows until
// ClearCapture.
void OpenAlDevice::Render(int frames) {
    if (!_capture || frames <= 0 || !MakeCurrent()) return;
    _scratch.resize(static_cast<size_t>(frames));
    RenderSamples()(static_cast<ALCdevice*>(_device), _scratch.data(), frames);
    _captured.insert(_captured.end(), _scratch.begin(), _scratch.end());
}

}  // namespace Engine
