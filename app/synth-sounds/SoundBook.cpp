#include "app/synth-sounds/SoundBook.h"

#include <cmath>

namespace Synth {

namespace {
using S = Synth;

float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A short plucked/bell note: harmonics with a fast attack and a decay.
Buffer Tone(int midi, float seconds, float decay, std::vector<float> amps) {
    Buffer b = S::Harmonics(seconds, Note(midi), amps);
    S::Envelope(b, 0.004f, decay);
    S::AttackRelease(b, 0, 0.01f);
    return b;
}
}  // namespace

// An engine at idle: a 50 Hz firing tone rich in low harmonics, a rumble of
// filtered noise and a slight uneven beat. Everything repeats a whole number
// of times in the 1 s loop, so it joins seamlessly; the car raises its pitch.
Buffer SoundBook::EngineLoop() {
    const float len = 1.0f;
    Buffer b = S::Harmonics(len, 50.0f, {1.0f, 0.8f, 0.55f, 0.7f, 0.3f, 0.35f, 0.15f, 0.2f, 0.1f, 0.08f, 0.05f, 0.04f}, 1.0f);
    S::Tremolo(b, 25.0f, 0.25f);
    Buffer rumble = S::Noise(len, 1.0f);
    S::LowPass(rumble, 300.0f, true);
    S::LowPass(rumble, 300.0f, true);
    S::Tremolo(rumble, 50.0f, 0.6f);
    S::Normalize(rumble, 0.5f);
    S::Mix(b, rumble);
    S::Drive(b, 1.5f);
    S::Normalize(b, 0.8f);
    return b;
}

// Tyres sliding: a squeal at 1100 Hz wavering 9 times a loop over hissing,
// band-passed noise.
Buffer SoundBook::SkidLoop() {
    const float len = 1.5f;
    Buffer b = S::Silence(len);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float hz = 1100.0f + 40.0f * std::sin(TAU * 6.0f * t);
        phase += TAU * hz / SAMPLE_RATE;
        b[i] = 0.45f * static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    Buffer hiss = S::Noise(len, 1.0f);
    S::BandPass(hiss, 2500.0f, 2.0f, true);
    S::Normalize(hiss, 0.5f);
    S::Mix(b, hiss);
    S::Tremolo(b, 4.0f, 0.2f);
    S::Normalize(b, 0.7f);
    return b;
}

// Metal on metal: a low thump, a noisy crunch and a few clanking partials.
Buffer SoundBook::Crash(int variant) {
    const float len = 1.1f;
    float k = static_cast<float>(variant);
    Buffer thump = S::Sweep(0.25f, 120.0f - 15 * k, 45.0f, 1.0f);
    S::Envelope(thump, 0.002f, 0.08f);
    Buffer crunch = S::Noise(len, 1.0f);
    S::LowPass(crunch, 2500.0f + 800 * k);
    S::Envelope(crunch, 0.003f, 0.18f + 0.05f * k);
    Buffer clank = S::Silence(len);
    const float partials[] = {310, 587, 833, 1291, 1720};
    for (int p = 0; p < 5; ++p) {
        Buffer tone = S::Sine(len, partials[p] * (1.0f + 0.07f * k), 0.3f / static_cast<float>(p + 1));
        S::Envelope(tone, 0.001f, 0.25f - 0.03f * static_cast<float>(p));
        S::Mix(clank, tone, S::Frames(0.01f * static_cast<float>(p) * (1 + k)));
    }
    Buffer b = S::Silence(len);
    S::Mix(b, thump, 0, 1.0f);
    S::Mix(b, crunch, 0, 0.7f);
    S::Mix(b, clank, S::Frames(0.02f), 0.8f);
    S::Drive(b, 2.0f);
    S::AttackRelease(b, 0, 0.05f);
    S::Normalize(b, 0.9f);
    return b;
}

// A struck steel barrel: inharmonic ringing partials over a short knock.
Buffer SoundBook::BarrelHit(int variant) {
    const float len = 0.9f;
    float base = variant == 0 ? 180.0f : 215.0f;
    Buffer b = S::Silence(len);
    const float ratios[] = {1.0f, 2.32f, 3.89f, 5.41f, 6.93f};
    for (int p = 0; p < 5; ++p) {
        Buffer tone = S::Sine(len, base * ratios[p], 0.5f / static_cast<float>(p + 1));
        S::Envelope(tone, 0.001f, 0.35f / (1.0f + 0.5f * static_cast<float>(p)));
        S::Mix(b, tone);
    }
    Buffer knock = S::Noise(0.05f, 1.0f);
    S::LowPass(knock, 1800.0f);
    S::Envelope(knock, 0.001f, 0.012f);
    S::Mix(b, knock, 0, 0.8f);
    S::AttackRelease(b, 0, 0.05f);
    S::Normalize(b, 0.85f);
    return b;
}

// Picking up an item: a quick rising arpeggio of bright bell notes.
Buffer SoundBook::BonusGot() {
    Buffer b = S::Silence(0.6f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) S::Mix(b, Tone(notes[i], 0.35f, 0.12f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f}), S::Frames(0.06f * static_cast<float>(i)), 0.5f);
    S::Normalize(b, 0.8f);
    return b;
}

// Firing an item: a rising whoosh of filtered noise under an upward sweep.
Buffer SoundBook::BonusUse() {
    const float len = 0.45f;
    Buffer sweep = S::Sweep(len, 220.0f, 1200.0f, 0.5f);
    Buffer whoosh = S::Noise(len, 1.0f);
    S::BandPass(whoosh, 1500.0f, 1.0f);
    S::Normalize(whoosh, 0.5f);
    Buffer b = S::Silence(len);
    S::Mix(b, sweep);
    S::Mix(b, whoosh);
    S::AttackRelease(b, 0.05f, 0.2f);
    S::Normalize(b, 0.8f);
    return b;
}

// Healing: a soft major chord rising in a shimmer.
Buffer SoundBook::Heal() {
    const float len = 1.0f;
    Buffer b = S::Silence(len);
    const int chord[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i) {
        Buffer t = S::Harmonics(len - 0.08f * static_cast<float>(i), Note(chord[i]), {1.0f, 0.25f, 0.1f});
        S::Tremolo(t, 7.0f, 0.3f);
        S::AttackRelease(t, 0.08f, 0.45f);
        S::Mix(b, t, S::Frames(0.08f * static_cast<float>(i)), 0.3f);
    }
    S::Normalize(b, 0.7f);
    return b;
}

// A blast: a deep falling boom, a roaring noise body with a long tail and a crackle.
Buffer SoundBook::Explosion(int variant) {
    const float len = 1.8f;
    float k = static_cast<float>(variant);
    Buffer boom = S::Sweep(0.8f, 90.0f - 10 * k, 30.0f, 1.0f);
    S::Envelope(boom, 0.003f, 0.3f);
    Buffer roar = S::Noise(len, 1.0f);
    S::LowPass(roar, 900.0f + 300 * k);
    S::LowPass(roar, 1400.0f);
    S::Envelope(roar, 0.005f, 0.45f);
    Buffer crackle = S::Noise(len, 1.0f);
    for (size_t i = 0; i < crackle.size(); ++i) crackle[i] = std::fabs(crackle[i]) > 0.985f ? crackle[i] : 0.0f;
    S::Envelope(crackle, 0.05f, 0.5f);
    Buffer b = S::Silence(len);
    S::Mix(b, boom, 0, 1.0f);
    S::Normalize(roar, 0.9f);
    S::Mix(b, roar, 0, 1.0f);
    S::Mix(b, crackle, S::Frames(0.05f), 0.6f);
    S::Drive(b, 2.5f);
    S::AttackRelease(b, 0, 0.2f);
    S::Normalize(b, 0.95f);
    return b;
}

// A circular saw cutting: a buzzing 120 Hz sawtooth, grinding 30 times a
// second, with a band of metallic noise; loops seamlessly in 1 s.
Buffer SoundBook::SawLoop() {
    const float len = 1.0f;
    Buffer b = S::Saw(len, 120.0f, 0.7f);
    Buffer whine = S::Sine(len, 2400.0f, 0.15f);
    S::Mix(b, whine);
    Buffer grind = S::Noise(len, 1.0f);
    S::BandPass(grind, 3500.0f, 3.0f, true);
    S::Normalize(grind, 0.4f);
    S::Mix(b, grind);
    S::Tremolo(b, 30.0f, 0.35f);
    S::Drive(b, 2.0f);
    S::Normalize(b, 0.7f);
    return b;
}

// A button: a short, bright tick.
Buffer SoundBook::Click() {
    Buffer tick = S::Sine(0.04f, 2000.0f, 0.6f);
    Buffer body = S::Sine(0.04f, 650.0f, 0.5f);
    S::Mix(tick, body);
    S::Envelope(tick, 0.0005f, 0.008f);
    S::Normalize(tick, 0.7f);
    return tick;
}

// A reward: a bright three-note fanfare ending on a held chord.
Buffer SoundBook::ItemReward() {
    Buffer b = S::Silence(1.3f);
    const std::vector<float> brass = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.1f};
    S::Mix(b, Tone(67, 0.2f, 0.15f, brass), 0, 0.4f);
    S::Mix(b, Tone(72, 0.2f, 0.15f, brass), S::Frames(0.12f), 0.4f);
    for (int n : {76, 79, 84}) {
        Buffer held = S::Harmonics(0.95f, Note(n), brass);
        S::AttackRelease(held, 0.01f, 0.5f);
        S::Mix(b, held, S::Frames(0.26f), 0.25f);
    }
    S::Normalize(b, 0.8f);
    return b;
}

// A coin: the classic two-note ping, a fourth up.
Buffer SoundBook::Coin() {
    Buffer b = S::Silence(0.5f);
    S::Mix(b, Tone(83, 0.08f, 0.2f, {1.0f, 0.0f, 0.2f}), 0, 0.6f);
    S::Mix(b, Tone(88, 0.42f, 0.15f, {1.0f, 0.0f, 0.2f}), S::Frames(0.07f), 0.6f);
    S::Normalize(b, 0.75f);
    return b;
}

// A random car bought: a wheel of quick ticks climbing and slowing over the
// highlight's second, then a bright two-note landing.
Buffer SoundBook::RandomCar() {
    Buffer b = S::Silence(1.7f);
    const std::vector<float> tick = {1.0f, 0.0f, 0.35f, 0.0f, 0.15f};
    float at = 0;
    for (int i = 0; i < 9; ++i) {
        S::Mix(b, Tone(72 + (i * 5) % 12, 0.06f, 0.03f, tick), S::Frames(at), 0.45f);
        at += 0.05f + 0.012f * static_cast<float>(i);
    }
    S::Mix(b, Tone(84, 0.5f, 0.25f, {1.0f, 0.5f, 0.3f, 0.15f}), S::Frames(at), 0.5f);
    S::Mix(b, Tone(91, 0.45f, 0.25f, {1.0f, 0.4f, 0.2f}), S::Frames(at + 0.06f), 0.4f);
    S::Normalize(b, 0.8f);
    return b;
}

// A camera shutter: two crisp clicks of filtered noise with a whirr between.
Buffer SoundBook::Photo() {
    Buffer b = S::Silence(0.35f);
    for (float at : {0.0f, 0.12f}) {
        Buffer click = S::Noise(0.04f, 1.0f);
        S::HighPass(click, 2000.0f);
        S::Envelope(click, 0.0005f, 0.006f);
        S::Mix(b, click, S::Frames(at));
    }
    Buffer whirr = S::Noise(0.1f, 0.15f);
    S::BandPass(whirr, 900.0f, 4.0f);
    S::AttackRelease(whirr, 0.02f, 0.04f);
    S::Mix(b, whirr, S::Frames(0.02f));
    S::Normalize(b, 0.8f);
    return b;
}

// A zombie knocked down: a dull thud with a wet squelch.
Buffer SoundBook::Hit() {
    Buffer thud = S::Sweep(0.25f, 160.0f, 60.0f, 1.0f);
    S::Envelope(thud, 0.002f, 0.06f);
    Buffer squelch = S::Noise(0.25f, 1.0f);
    S::BandPass(squelch, 700.0f, 3.0f);
    S::Normalize(squelch, 0.6f);
    S::Envelope(squelch, 0.01f, 0.07f);
    Buffer b = S::Silence(0.3f);
    S::Mix(b, thud);
    S::Mix(b, squelch, S::Frames(0.01f));
    S::Drive(b, 1.5f);
    S::AttackRelease(b, 0, 0.03f);
    S::Normalize(b, 0.85f);
    return b;
}

// Earth pushed aside as a zombie climbs out: a low scraping swell of dirt.
Buffer SoundBook::Scoop() {
    const float len = 0.7f;
    Buffer dirt = S::Noise(len, 1.0f);
    S::LowPass(dirt, 700.0f);
    S::LowPass(dirt, 900.0f);
    S::Tremolo(dirt, 13.0f, 0.5f);
    S::AttackRelease(dirt, 0.25f, 0.3f);
    Buffer groan = S::Sweep(len, 90.0f, 70.0f, 0.3f);
    S::AttackRelease(groan, 0.2f, 0.3f);
    Buffer b = S::Silence(len);
    S::Normalize(dirt, 0.7f);
    S::Mix(b, dirt);
    S::Mix(b, groan);
    S::Normalize(b, 0.7f);
    return b;
}

// The theme: 8 bars at 150 beats a minute (12.8 s) in A minor, Am F C G Am F G E,
// with kick, snare, hats, a bass line, a pad and a lead. Every note that rings
// past the end wraps to the start, so the loop joins seamlessly.
Buffer SoundBook::MainTheme() {
    const float beat = 0.4f;
    const int bars = 8;
    Buffer b = S::Silence(beat * 4 * bars);
    const int roots[bars] = {57, 53, 48, 55, 57, 53, 55, 52};
    const bool minor[bars] = {true, false, false, false, true, false, false, false};
    const int lead[bars][4] = {{76, 72, 69, 72}, {77, 72, 69, 72}, {76, 79, 76, 72}, {74, 71, 67, 74},
                               {76, 72, 69, 76}, {77, 81, 77, 72}, {79, 74, 71, 74}, {76, 80, 83, 80}};
    Buffer kick = S::Sweep(0.18f, 140.0f, 45.0f, 1.0f);
    S::Envelope(kick, 0.001f, 0.06f);
    Buffer snare = S::Noise(0.18f, 0.8f);
    S::HighPass(snare, 1200.0f);
    S::Envelope(snare, 0.001f, 0.05f);
    Buffer hat = S::Noise(0.05f, 0.5f);
    S::HighPass(hat, 6000.0f);
    S::Envelope(hat, 0.0005f, 0.012f);
    for (int bar = 0; bar < bars; ++bar) {
        int barStart = S::Frames(beat * 4 * static_cast<float>(bar));
        for (int q = 0; q < 4; ++q) {
            int at = barStart + S::Frames(beat * static_cast<float>(q));
            S::Mix(b, q % 2 == 0 ? kick : snare, at, q % 2 == 0 ? 0.8f : 0.45f, true);
        }
        for (int e = 0; e < 8; ++e) {
            int at = barStart + S::Frames(beat * 0.5f * static_cast<float>(e));
            S::Mix(b, hat, at, 0.35f, true);
            Buffer bass = S::Square(beat * 0.45f, Note(roots[bar] - 12 + (e == 7 ? 7 : 0)), 0.5f);
            S::LowPass(bass, 700.0f);
            S::AttackRelease(bass, 0.003f, 0.05f);
            S::Mix(b, bass, at, 0.5f, true);
        }
        for (int n : {0, minor[bar] ? 3 : 4, 7}) {
            Buffer pad = S::Saw(beat * 4, Note(roots[bar] + n), 0.4f);
            Buffer pad2 = S::Saw(beat * 4, Note(roots[bar] + n) * 1.004f, 0.4f);
            S::Mix(pad, pad2);
            S::LowPass(pad, 1200.0f);
            S::AttackRelease(pad, 0.1f, 0.3f);
            S::Mix(b, pad, barStart, 0.12f, true);
        }
        for (int q = 0; q < 4; ++q)
            S::Mix(b, Tone(lead[bar][q], beat * 1.2f, 0.25f, {1.0f, 0.5f, 0.25f, 0.12f}),
                   barStart + S::Frames(beat * static_cast<float>(q)), 0.28f, true);
    }
    S::Drive(b, 1.2f);
    S::Normalize(b, 0.8f);
    return b;
}

// A gun shot: a sharp crack of high-passed noise over a low punch, with a brief
// metallic ring; short enough to repeat once a second or faster.
Buffer SoundBook::MinigunShot() {
    const float len = 0.22f;
    Buffer crack = S::Noise(len, 1.0f);
    S::HighPass(crack, 1800.0f);
    S::Envelope(crack, 0.001f, 0.035f);
    Buffer punch = S::Sweep(0.08f, 180.0f, 60.0f, 1.0f);
    S::Envelope(punch, 0.001f, 0.04f);
    Buffer ring = S::Harmonics(len, 1320.0f, {0.3f, 0.15f, 0.08f});
    S::Envelope(ring, 0.002f, 0.06f);
    Buffer b = S::Silence(len);
    S::Mix(b, crack, 0, 1.0f);
    S::Mix(b, punch, 0, 0.8f);
    S::Mix(b, ring, 0, 0.5f);
    S::Drive(b, 1.8f);
    S::AttackRelease(b, 0, 0.02f);
    S::Normalize(b, 0.9f);
    return b;
}

// A rocket launch: a low thump from the tube, then a rush of band-passed noise
// that falls in pitch as the rocket flies off.
Buffer SoundBook::RocketLaunch() {
    const float len = 0.9f;
    Buffer thump = S::Sweep(0.15f, 110.0f, 45.0f, 1.0f);
    S::Envelope(thump, 0.002f, 0.08f);
    Buffer rush = S::Noise(len, 1.0f);
    S::BandPass(rush, 1600.0f, 1.2f);
    S::Envelope(rush, 0.03f, 0.35f);
    Buffer whistle = S::Sweep(len, 900.0f, 500.0f, 0.25f);
    S::Envelope(whistle, 0.05f, 0.3f);
    Buffer b = S::Silence(len);
    S::Mix(b, thump, 0, 1.0f);
    S::Normalize(rush, 0.7f);
    S::Mix(b, rush, S::Frames(0.02f), 1.0f);
    S::Mix(b, whistle, S::Frames(0.03f), 1.0f);
    S::AttackRelease(b, 0, 0.15f);
    S::Normalize(b, 0.9f);
    return b;
}

std::vector<Recipe> SoundBook::All() {
    return {
        {"medium_drive.wav", "a car engine at idle, looping", EngineLoop},
        {"skid.wav", "tyres squealing over hiss, looping", SkidLoop},
        {"crash_1.wav", "a car crash: thump, crunch, clank", [] { return Crash(0); }},
        {"crash_2.wav", "a car crash, heavier", [] { return Crash(1); }},
        {"barrel_hit_1.wav", "a struck steel barrel", [] { return BarrelHit(0); }},
        {"barrel_hit_2.wav", "a struck steel barrel, higher", [] { return BarrelHit(1); }},
        {"bonus_got.wav", "a rising arpeggio of bells", BonusGot},
        {"bonus_use.wav", "a rising whoosh", BonusUse},
        {"heal.wav", "a soft shimmering major chord", Heal},
        {"explosion_1.wav", "a blast with a roaring tail", [] { return Explosion(0); }},
        {"explosion_2.wav", "a blast, brighter", [] { return Explosion(1); }},
        {"saw.wav", "a circular saw grinding, looping", SawLoop},
        {"click.wav", "a short bright button tick", Click},
        {"item_reward.wav", "a bright fanfare", ItemReward},
        {"coin.wav", "a two-note coin ping", Coin},
        {"photo.wav", "a camera shutter", Photo},
        {"hit.wav", "a thud with a wet squelch", Hit},
        {"scoop.wav", "earth scraped aside", Scoop},
        {"main_theme.wav", "the theme, 12.8 s, looping", MainTheme},
        {"minigun_shot.wav", "one dry gun shot: a crack and a short metal ring", MinigunShot},
        {"rocket_launch.wav", "a rocket leaving its tube: a thump and a hissing rush", RocketLaunch},
        {"random_car.wav", "ticks climbing and slowing, then a bright landing", RandomCar},
    };
}

}  // namespace Synth
