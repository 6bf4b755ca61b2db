/*
 * Simulates billboard particles on the CPU and turns each into a camera-facing quad. Play opens a
 * cycle with its burst, Simulate moves the live particles and then emits new ones, and Collect
 * reads the result into the draw queue. Emission and playing are tracked apart, so a one-shot
 * system still counts as playing while its last particles fade. Density scales the bursts and the
 * rate, but not a direct call to Emit.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/random/EffectRandom.h"
#include "engine/di/Container.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSystem::Visit(SettingsVisitor& v) {
    v.Field("_playOnAwake", _playOnAwake);
    v.Field("_looping", _looping);
    v.Field("_duration", _duration, FieldDomain::AtLeast(0));
    v.Field("_rate", _rate, FieldDomain::AtLeast(0));
    v.Field("_burst", _burst, FieldDomain::AtLeast(0).AtMost(100000));
    v.Field("_maxParticles", _maxParticles, FieldDomain::AtLeast(0).AtMost(100000));
    v.Field("_lifetime", _lifetime, FieldDomain::AtLeast(0));
    v.Field("_lifetimeRandom", _lifetimeRandom, FieldDomain::AtLeast(0));
    v.Field("_speed", _speed);
    v.Field("_speedRandom", _speedRandom, FieldDomain::AtLeast(0));
    v.Field("_direction", _direction);
    v.Field("_spread", _spread);
    v.Field("_gravity", _gravity);
    v.Field("_drag", _drag, FieldDomain::AtLeast(0));
    v.Field("_shapeRadius", _shapeRadius, FieldDomain::AtLeast(0));
    v.Field("_startSize", _startSize, FieldDomain::AtLeast(0));
    v.Field("_endSize", _endSize, FieldDomain::AtLeast(0));
    v.Field("_startColor", _startColor);
    v.Field("_endColor", _endColor);
    v.Field("_texture", _texture);
    v.Field("_additive", _additive);
    v.Field("_destroyWhenDone", _destroyWhenDone);
    v.Field("_material", _material);
}

void ParticleSystem::Awake() {
    RendererComponent::Awake();
    if (_playOnAwake) Play();
}

void ParticleSystem::OnSpawned() {
    RendererComponent::OnSpawned();
    Stop(true);
    // Reset after the clear, so a system that waits for Play is not taken for a finished one by
    // the destroy check in Simulate.
    _played = false;
    if (_playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = _emitting = _played = true;
    _cycleTime = 0;
    _emitCarry = 0;
    // A low density still leaves one particle: a burst of 3 at 0.1 rounds to 0 and is raised to 1.
    if (_burst > 0) Emit(std::max(1, static_cast<int>(std::lround(_burst * Density()))));
}

void ParticleSystem::Scale(float k) {
    // The negated test turns away NaN along with zero and negative factors.
    if (!(k > 0)) return;
    // The count follows k, speed and sizes its square root: k = 4 gives four times the particles
    // at twice the speed and size. A burst of 0 stays 0. The settings themselves change, so
    // repeated calls compound.
    _burst = std::max(_burst > 0 ? 1 : 0, static_cast<int>(std::lround(static_cast<float>(_burst) * k)));
    _speed *= std::sqrt(k);
    _startSize *= std::sqrt(k);
    _endSize *= std::sqrt(k);
}

float ParticleSystem::Density() {
    const RenderSystem* render = GetScene().GetContainer().Resolve<RenderSystem>();
    return render ? render->ParticleDensity() : 1.0f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = _emitting = false;
    if (clear) _particles.clear();
}

Vec3 ParticleSystem::Origin() const { return GetTransform().Position(); }

Vec3 ParticleSystem::RandomDirection() const {
    Vec3 axis = Math::SafeNormalize(GetTransform().TransformDirection(_direction));
    if (axis == Vec3{0, 0, 0}) axis = {0, 1, 0};
    float theta = EffectRandom::Range(0.0f, _spread) * Math::DEG2RAD;
    float phi = EffectRandom::Range(0.0f, 2 * Math::PI);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalised. A nearly vertical axis therefore takes X instead of Y.
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = glm::normalize(glm::cross(axis, helper)), w = glm::cross(axis, u);
    return axis * std::cos(theta) + (u * std::cos(phi) + w * std::sin(phi)) * std::sin(theta);
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = Origin();
    // The cap is tested before each particle, and those that do not fit are dropped, not owed.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) {
        Particle p;
        p.position = origin;
        if (_shapeRadius > 0) {
            Vec3 d{EffectRandom::Range(-1.0f, 1.0f), EffectRandom::Range(-1.0f, 1.0f), EffectRandom::Range(-1.0f, 1.0f)};
            p.position += Math::SafeNormalize(d) * (_shapeRadius * EffectRandom::Value());
        }
        p.velocity = RandomDirection() * (_speed * (1.0f - _speedRandom * EffectRandom::Value()));
        p.age = 0;
        // With the defaults a draw of 0.5 gives 1 * (1 - 0.3 * 0.5) = 0.85 s. The floor keeps age
        // / life in Collect defined when the lifetime is 0.
        p.life = std::fmax(0.01f, _lifetime * (1.0f - _lifetimeRandom * EffectRandom::Value()));
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(GetTime().DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and i stays put, so the moved one is still handled
            // in this pass. Order is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity.y -= _gravity * dt;
        // Without the clamp, a drag of 20 over 0.1 s would give a factor of -1 and reverse the
        // motion.
        if (_drag > 0) p.velocity *= std::fmax(0.0f, 1.0f - _drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
    if (_emitting) {
        float left = dt;
        const float density = Density();
        // A long frame is cut at the cycle ends so that no burst is lost: 2.5 s from the start of
        // a looping 1 s cycle runs as steps of 1, 1 and 0.5 with two new bursts.
        while (_emitting && left > 0) {
            float step = std::fmin(left, std::fmax(_duration - _cycleTime, 0.0f));
            // The fraction is carried over: 10 per second at full density owes 0.16 of a particle
            // per 0.016 s, so the first appears in the seventh step.
            _emitCarry += _rate * density * step;
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(n);
            Emit(n);
            _cycleTime += step;
            left -= step;
            if (_cycleTime >= _duration) {
                if (_looping && _duration > 0) {
                    _cycleTime -= _duration;
                    if (_burst > 0) Emit(std::max(1, static_cast<int>(std::lround(_burst * density))));
                } else {
                    // A duration of 0 also ends here on its first pass, even when looping, leaving
                    // just the burst from Play.
                    _emitting = false;
                }
            }
            if (_duration <= 0) break;
        }
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
    // _played keeps a system that was never started from destroying its entity.
    if (_destroyWhenDone && _played && !_playing && _particles.empty()) GetScene().Destroy(GetEntity());
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds b;
    float r = 0.5f * std::fmax(_startSize, _endSize);
    for (const Particle& p : _particles) b.Encapsulate(p.position);
    if (b.Valid()) b.Expand(r);
    return b;
}

void ParticleSystem::Collect(RenderContext& context) {
    if (_particles.empty()) return;
    TextureId tex = context.textures.Get(_texture);
    const Rgba& base = _material.BaseColor();
    BlendMode blend = _additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : _particles) {
        // Simulate removes a particle once its age reaches its life, so t stays below 1.
        float t = p.age / p.life;
        Rgba c = Lerp(_startColor, _endColor, t);
        c = {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
        float half = 0.5f * (_startSize + (_endSize - _startSize) * t);
        Vec3 r = context.cameraRight * half, u = context.cameraUp * half;
        Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        context.queue.AddQuad(tex, blend, corners, c);
    }
}

}  // namespace Engine
