/*
 * Gives tests of the sound library a scene whose sound goes to a capture device. SetUp writes the
 * player template, then connects content, sound and prefs to the scene. A test makes its clips
 * with Clip and hands them to MakeManager, which builds the manager's entity around them and
 * switches it on.
 */
#pragma once
// A scene with the sound system on the capture device, an in-memory prefs
// store, and a content folder holding the pooled player's template; managers
// are built in code with clips made in code.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/content/ContentLibrary.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "libs/audio/AudioLibraryTypes.h"
#include "libs/audio/AudioManager.h"
#include "libs/audio/AudioPlayer.h"
#include "libs/audio/AudioPool.h"
#include "libs/audio/MainThemeController.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

class AudioLibraryFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 50.0f;  // s

    void SetUp() override {
        // A fixed seed makes random choices come out the same on each run.
        Engine::Random::Seed(7);
        Engine::RegisterAudioTypes(registry);
        Velmor::Audio::RegisterAudioLibraryTypes(registry);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the library reads it.
        std::ofstream(dir / "player.json") << R"({"name": "Player", "components": [
            {"type": "AudioSource"}, {"type": "AudioPlayer", "_defaultMixer": "Sfx"}]})";
        library = std::make_unique<Engine::ContentLibrary>(dir, registry);
        scene.SetContent(library.get());
        audio = Engine::AudioSystem::CreateCapture();
        audio->Attach(scene);
        prefs = Engine::PrefsStore::OpenInMemory();
        scene.GetContainer().Bind<Engine::PrefsStore>(*prefs);
    }
    // The scene is declared first and so destroyed last, after the library, the sound system and
    // the prefs. Shutting it down here ends its components while those still exist.
    void TearDown() override { scene.Shutdown(); }

    static Velmor::Audio::ClipData Clip(const std::string& name, float seconds, float volume = 1, bool disabled = false) {
        // At 22050 samples a second, 0.5 s makes 11025 samples; a fraction of a sample is dropped.
        std::vector<float> s(static_cast<size_t>(seconds * 22050));
        // A 300 Hz sine at half amplitude, about 73.5 samples to a wave: a steady signal that is
        // easy to find in the captured sound.
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 300.0f * static_cast<float>(i) / 22050.0f);
        Velmor::Audio::ClipData c;
        c.Clip = Engine::AudioClipRef(Engine::AudioClip::FromFloats(name, 22050, s));
        c.Volume = volume;
        c.IsDisabled = disabled;
        return c;
    }

    Velmor::Audio::AudioManager& MakeManager(std::vector<Velmor::Audio::AudioData> sounds, bool warnings = true,
                                             int preload = Velmor::Audio::AudioPool::DEFAULT_PRELOADED) {
        Engine::Entity& e = scene.CreateEntity("Audio");
        // The components are set up while the entity is inactive, so the pool has its template and
        // preload amount, and the manager its sounds, before they go live.
        e.SetActive(false);
        auto& source = e.AddComponent<Engine::AudioSource>();
        source.SetOutputGroup("Music");
        e.AddComponent<Velmor::Audio::MainThemeController>();
        auto& pool = e.AddComponent<Velmor::Audio::AudioPool>();
        pool.SetPlayerTemplate(Engine::TemplateRef("player.json", library.get()));
        pool.SetPreloadedSoundsAmount(preload);
        auto& manager = e.AddComponent<Velmor::Audio::AudioManager>();
        manager.SetSounds(std::move(sounds));
        // The flag is passed on as "disable", so the default of true keeps the warnings off.
        manager.SetDisableWarnings(warnings);
        e.SetActive(true);
        return manager;
    }

    Engine::Scene scene;
    Engine::ComponentRegistry registry;
    WyTest::TestFolder folder{"wy-audio-lib"};
    const std::filesystem::path dir = folder.Path();
    std::unique_ptr<Engine::ContentLibrary> library;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<Engine::PrefsStore> prefs;
};
