#pragma once
// Simple billboard particles for smoke, sparks, explosions and dust: bursts
// at the start of each cycle and continuous emission, on the game clock.
//   Play()  starts a cycle (and its burst); Stop() ends emission (live
//   particles fade out unless `clear`); IsPlaying() is true from Play until
//   Stop, or until a one-shot system's cycle is over and its last particle gone.
#include "engine/render/RendererComponent.h"

#include <string>
#include <vector>

namespace Engine {

class ParticleSystem : public RendererComponent {
    WY_COMPONENT(ParticleSystem)
public:
    ParticleSystem() { _castShadows = false; }
    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void OnSpawned() override;
    void Update() override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return _playing; }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Advances the simulation by `seconds` (Update does this with the frame's game time).
    void Simulate(float seconds);

    void SetRate(float perSecond) { _rate = perSecond; }
    void SetBurst(int count) { _burst = count; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    /// Scales a played-on-demand effect by `k`: the burst's count, the speed and the sizes.
    void Scale(float k);

private:
    struct Particle {
        Vec3 position, velocity;
        float age, life;
    };
    Vec3 Origin() const;
    Vec3 RandomDirection() const;
    /// The render quality's share of the particles (1 without a render system).
    float Density();

    bool _playOnAwake = true;
    bool _looping = true;
    float _duration = 1;        // s, one cycle
    float _rate = 10;           // particles/s while playing
    int _burst = 0;             // particles at the start of every cycle
    int _maxParticles = 200;
    float _lifetime = 1;        // s
    float _lifetimeRandom = 0.3f;  // fraction taken off at random
    float _speed = 2;           // units/s
    float _speedRandom = 0.5f;  // fraction taken off at random
    Vec3 _direction{0, 1, 0};   // local
    float _spread = 25;         // degrees, half-angle of the cone
    float _gravity = 0;         // units/s² downwards
    float _drag = 0;            // 1/s
    float _shapeRadius = 0;     // units, emitted inside this sphere
    float _startSize = 0.5f;    // units
    float _endSize = 1;         // units
    Rgba _startColor{1, 1, 1, 0.8f};
    Rgba _endColor{1, 1, 1, 0};
    std::string _texture{"builtin:soft-dot"};
    bool _additive = false;
    bool _destroyWhenDone = false;  // destroys the entity once played out

    std::vector<Particle> _particles;
    bool _playing = false, _emitting = false, _played = false;
    float _cycleTime = 0;      // s into the current cycle
    float _emitCarry = 0;      // fraction of a particle owed
};

}  // namespace Engine
