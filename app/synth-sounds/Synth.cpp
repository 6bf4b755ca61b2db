/*
 * Makes sample buffers from oscillators and noise, and shapes them with filters, envelopes and
 * mixing. Generators return a new buffer whose length comes from Frames, while the shaping
 * functions change theirs in place. Mixing does not limit the sum, so levels may pass 1 until
 * Drive or Normalize brings them back. Only Noise draws on the engine's random generator, so its
 * samples depend on the order of calls.
 */
#include "app/synth-sounds/Synth.h"

#include "engine/math/Math.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace Synth {

// Rounds to the nearest frame and turns negative times into 0, so Silence cannot wrap a negative
// length into a huge size.
int Synth::Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * SAMPLE_RATE))); }

Buffer Synth::Silence(float seconds) { return Buffer(static_cast<size_t>(Frames(seconds)), 0.0f); }

// Entry h of amps weights the frequency (h + 1) × f0. The result loops without a seam when f0 ×
// seconds is whole, as with 50 Hz over 1 s.
Buffer Synth::Harmonics(float seconds, float f0, const std::vector<float>& amps, float phaseSpread) {
    Buffer b = Silence(seconds);
    for (size_t h = 0; h < amps.size(); ++h) {
        float hz = f0 * static_cast<float>(h + 1);
        // Stops short of half the sample rate, above which partials would alias. Frequencies rise
        // with h, so the rest can be skipped too.
        if (hz >= SAMPLE_RATE * 0.45f) break;
        // Offsets that grow with the square of h keep the partials from peaking together; a spread
        // of 0 starts them all at phase zero.
        float phase = phaseSpread * static_cast<float>(h * h) * 0.37f;
        double w = TAU * hz / SAMPLE_RATE;
        for (size_t i = 0; i < b.size(); ++i) b[i] += amps[h] * static_cast<float>(std::sin(w * static_cast<double>(i) + phase));
    }
    return b;
}

Buffer Synth::Sine(float seconds, float hz, float amp) { return Harmonics(seconds, hz, {amp}); }

Buffer Synth::Sweep(float seconds, float hz0, float hz1, float amp) {
    Buffer b = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = b.size() > 1 ? static_cast<float>(i) / static_cast<float>(b.size() - 1) : 0.0f;
        // The glide is exponential: from 100 to 400 Hz, the midpoint is 200. Both ends must be
        // above zero.
        float hz = hz0 * std::pow(hz1 / hz0, t);
        // Phase is accumulated because the frequency changes with each sample.
        phase += TAU * hz / SAMPLE_RATE;
        b[i] = amp * static_cast<float>(std::sin(phase));
    }
    return b;
}

Buffer Synth::Saw(float seconds, float hz, float amp) {
    std::vector<float> amps;
    // Partials fall off as 1/n. The frequency must be positive, or the loop's limit is never
    // reached.
    for (int n = 1; hz * static_cast<float>(n) < SAMPLE_RATE * 0.45f; ++n) amps.push_back(amp * 0.6f / static_cast<float>(n));
    return Harmonics(seconds, hz, amps);
}

Buffer Synth::Square(float seconds, float hz, float amp) {
    std::vector<float> amps;
    // Even harmonics get an explicit 0 because Harmonics goes by position: the weights run 0.8, 0,
    // 0.267, 0, 0.16, times amp.
    for (int n = 1; hz * static_cast<float>(n) < SAMPLE_RATE * 0.45f; ++n)
        amps.push_back(n % 2 ? amp * 0.8f / static_cast<float>(n) : 0.0f);
    return Harmonics(seconds, hz, amps);
}

Buffer Synth::Noise(float seconds, float amp) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = amp * Engine::Random::Range(-1.0f, 1.0f);
    return b;
}

namespace {
// Runs a filter over the buffer; when circular, runs it once first to warm its
// state with the buffer's end, so the filtered loop joins seamlessly.
template <class F>
void Run(Buffer& b, bool circular, F&& makeFilter) {
    // Both passes share this one filter, so the second starts from the state the first left.
    auto f = makeFilter();
    if (circular)
        for (float s : b) f(s);
    for (float& s : b) s = f(s);
}
}  // namespace

void Synth::LowPass(Buffer& b, float cutoffHz, bool circular) {
    // The output moves by the fraction a towards each input: with a = 0.5, inputs 1, 1 give 0.5,
    // 0.75.
    float a = 1.0f - std::exp(-TAU * cutoffHz / SAMPLE_RATE);
    Run(b, circular, [a] {
        return [a, y = 0.0f](float x) mutable { return y += a * (x - y); };
    });
}

void Synth::HighPass(Buffer& b, float cutoffHz, bool circular) {
    float a = 1.0f - std::exp(-TAU * cutoffHz / SAMPLE_RATE);
    Run(b, circular, [a] {
        return [a, y = 0.0f](float x) mutable {
            // The low-passed signal is tracked and subtracted, leaving the fast changes.
            y += a * (x - y);
            return x - y;
        };
    });
}

void Synth::BandPass(Buffer& b, float centreHz, float q, bool circular) {
    // The cap on the centre frequency keeps f at or below about 1.18, and the floor on q keeps
    // damp at or below 2.
    float f = 2.0f * std::sin(Engine::Math::PI * std::min(centreHz, SAMPLE_RATE * 0.2f) / SAMPLE_RATE);
    float damp = 1.0f / std::max(q, 0.5f);
    Run(b, circular, [f, damp] {
        return [f, damp, low = 0.0f, band = 0.0f](float x) mutable {
            low += f * band;
            float high = x - low - damp * band;
            band += f * high;
            return band;
        };
    });
}

void Synth::Envelope(Buffer& b, float attack, float decay) {
    int a = Frames(attack);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float up = a > 0 && static_cast<int>(i) < a ? static_cast<float>(i) / static_cast<float>(a) : 1.0f;
        // Decay counts from the end of the attack and is the time to fall to about 37 percent; 0
        // or less holds the level.
        float down = decay > 0 ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
        b[i] *= up * down;
    }
}

void Synth::AttackRelease(Buffer& b, float attack, float release) {
    int a = Frames(attack), r = Frames(release);
    int n = static_cast<int>(b.size());
    for (int i = 0; i < n; ++i) {
        float g = 1;
        if (a > 0 && i < a) g = static_cast<float>(i) / static_cast<float>(a);
        // The last frame gets 1/r, not 0. Overlapping ramps multiply.
        if (r > 0 && i > n - r) g *= static_cast<float>(n - i) / static_cast<float>(r);
        b[static_cast<size_t>(i)] *= g;
    }
}

// Gain swings between 1 - depth and 1 + depth, so peaks can grow. Loops need a whole number of
// swings.
void Synth::Tremolo(Buffer& b, float hz, float depth) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0f + depth * std::sin(TAU * hz * static_cast<float>(i) / SAMPLE_RATE);
}

void Synth::Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Synth::Drive(Buffer& b, float drive) {
    // Dividing by this keeps an input of 1 at 1, while 0.5 at drive 2 rises to about 0.79. Drive
    // must not be 0.
    float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) / norm;
}

void Synth::Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0) Gain(b, peak / m);
}

void Synth::Mix(Buffer& dst, const Buffer& src, int at, float gain, bool wrap) {
    // Also keeps the modulo below from dividing by zero.
    if (dst.empty()) return;
    int n = static_cast<int>(dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
        int j = at + static_cast<int>(i);
        if (j >= n) {
            if (!wrap) break;
            // Four samples mixed at 8 into 10 frames land on 8, 9, 0, 1. Without wrap the last two
            // are dropped, as are samples before frame 0.
            j %= n;
        }
        if (j >= 0) dst[static_cast<size_t>(j)] += gain * src[i];
    }
}

Buffer Synth::Concat(const Buffer& a, const Buffer& b) {
    Buffer out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace Synth
