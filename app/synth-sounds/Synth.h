#pragma once
// A few building blocks for rendering sounds into float buffers: oscillators,
// noise, one-pole and state-variable filters, envelopes, and mixing that
// wraps around the end of a buffer so that loops join without a click.
// Noise is drawn from Engine::Random, so a seeded run renders the same bytes.
#include <vector>

namespace Synth {

inline constexpr int SAMPLE_RATE = 22050;  // Hz
inline constexpr float TAU = 6.28318530718f;

using Buffer = std::vector<float>;

class Synth {
public:
    static Buffer Silence(float seconds);
    static int Frames(float seconds);

    // Sources --------------------------------------------------------------------
    /// Sum of harmonics 1..n of f0 (Hz) with amplitudes amps[i] (band-limited).
    static Buffer Harmonics(float seconds, float f0, const std::vector<float>& amps, float phaseSpread = 0);
    static Buffer Sine(float seconds, float hz, float amp = 1);
    /// Sine with a frequency glide from hz0 to hz1 (exponential).
    static Buffer Sweep(float seconds, float hz0, float hz1, float amp = 1);
    /// Band-limited sawtooth / square by harmonics.
    static Buffer Saw(float seconds, float hz, float amp = 1);
    static Buffer Square(float seconds, float hz, float amp = 1);
    static Buffer Noise(float seconds, float amp = 1);

    // Filters (in place) ------------------------------------------------------------
    static void LowPass(Buffer& b, float cutoffHz, bool circular = false);
    static void HighPass(Buffer& b, float cutoffHz, bool circular = false);
    /// State-variable band-pass around centreHz with quality q.
    static void BandPass(Buffer& b, float centreHz, float q, bool circular = false);

    // Shapes -----------------------------------------------------------------------
    /// Attack (s) linear up, then exponential decay with the given time constant (s).
    static void Envelope(Buffer& b, float attack, float decay);
    /// Attack, hold at 1, release (s) at the end.
    static void AttackRelease(Buffer& b, float attack, float release);
    /// Multiplies by 1 + depth * sin(2 pi hz t).
    static void Tremolo(Buffer& b, float hz, float depth);
    static void Gain(Buffer& b, float gain);
    /// Soft clipping (tanh) with the drive given.
    static void Drive(Buffer& b, float drive);
    /// Scales so that the loudest sample is `peak`.
    static void Normalize(Buffer& b, float peak);

    // Mixing -----------------------------------------------------------------------
    /// Adds src into dst from frame `at`; past the end it stops, or wraps when `wrap`.
    static void Mix(Buffer& dst, const Buffer& src, int at = 0, float gain = 1, bool wrap = false);
    static Buffer Concat(const Buffer& a, const Buffer& b);
};

}  // namespace Synth
