#pragma once
// A scene with a sound system on the in-memory capture device, a listener at
// the origin looking down +Z, and helpers to render and measure sound.
#include "AudioTestSignals.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class AudioSceneFixture : public ::testing::Test {
protected:
    static constexpr int RATE = Engine::AudioSystem::CAPTURE_SAMPLE_RATE;
    static constexpr float FRAME = 1.0f / 50.0f;  // s, one frame of the tests
    static constexpr size_t SKIP = RATE / 10;     // samples left out of measurements

    void SetUp() override {
        audio = Engine::AudioSystem::CreateCapture();
        ASSERT_NE(audio->CaptureDevice(), nullptr) << "OpenAL loopback rendering is needed for these tests";
        audio->Attach(scene);
        Engine::Entity& ears = scene.CreateEntity("Listener");
        ears.AddComponent<Engine::AudioListener>();
    }
    void TearDown() override { scene.Shutdown(); }

    Engine::OpenAlDevice& Capture() { return *audio->CaptureDevice(); }

    /// Runs frames for `seconds` and returns the RMS of what was rendered, skipping the
    /// first 0.1 s (OpenAL glides to a new gain over one of its mixing updates).
    float Listen(float seconds) {
        Capture().ClearCapture();
        scene.Advance(seconds, FRAME);
        return AudioTest::Rms(Capture().Captured(), SKIP);
    }
    float ListenFrequency(float seconds) {
        Capture().ClearCapture();
        scene.Advance(seconds, FRAME);
        return AudioTest::Frequency(Capture().Captured(), RATE, SKIP);
    }

    Engine::AudioSource& MakeSource(const std::string& name, std::shared_ptr<const Engine::AudioClip> clip,
                                    bool loop = true) {
        Engine::Entity& e = scene.CreateEntity(name);
        auto& s = e.AddComponent<Engine::AudioSource>();
        s.SetClip(std::move(clip));
        s.SetLoop(loop);
        return s;
    }

    Engine::Scene scene;
    std::unique_ptr<Engine::AudioSystem> audio;
};
