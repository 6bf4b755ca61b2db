/*
 * Checks how an audio system is created, how it joins and leaves scenes, and how it loads the
 * sound content. Most cases use the headless system, which needs no sound card. Where log lines
 * are counted or searched, the LogCapture is made before the system, so that it also sees what
 * creation reports. The content cases go through a ContentLibrary, once on the game's own folder
 * and once on a broken table written to a temporary one.
 */
#include "engine/audio/AudioMiddleware.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

TEST(AudioSystemTest, HeadlessRunsSilentWithOneWarning) {
    LogCapture log;
    auto audio = AudioSystem::CreateForHeadless();
    Scene scene;
    audio->Attach(scene);
    EXPECT_EQ(audio->Device().GetKind(), AudioDevice::Kind::Silent);
    // Attaching puts the system, its middleware and its mixer into the scene's container. The
    // pointers are compared, so they must be the system's own objects and not copies.
    EXPECT_EQ(scene.GetContainer().Resolve<AudioSystem>(), audio.get());
    EXPECT_EQ(scene.GetContainer().Resolve<AudioMiddleware>(), &audio->Middleware());
    EXPECT_EQ(scene.GetContainer().Resolve<AudioMixer>(), &audio->Mixer());
    scene.Advance(1.0f);
    // One warning for creation, attaching and a second of running together.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    scene.Shutdown();
}

TEST(AudioSystemTest, SceneOrSystemMayGoFirst) {
    LogCapture log;
    // One second long, so after a tick of 0.1 s the source is still playing when its scene or
    // system is destroyed.
    auto clip = AudioClip::FromFloats("t", 22050, std::vector<float>(22050, 0.1f));
    {
        Scene scene;
        // Locals are destroyed in reverse order, so being declared after the scene makes the
        // system go first, while a source of that scene still plays.
        auto audio = AudioSystem::CreateForHeadless();  // destroyed before the scene
        audio->Attach(scene);
        auto& s = scene.CreateEntity("S").AddComponent<AudioSource>();
        s.SetClip(clip);
        s.Play();
        scene.Tick(0.1f);
    }
    {
        // Declared outside the inner block, so it outlives the first scene and is there for the
        // next.
        auto audio = AudioSystem::CreateForHeadless();
        {
            Scene scene;  // destroyed before the system
            audio->Attach(scene);
            auto& s = scene.CreateEntity("S").AddComponent<AudioSource>();
            s.SetClip(clip);
            s.Play();
            scene.Tick(0.1f);
        }
        // The destroyed scene's sources must have left the system, or it would keep counting
        // sources that no longer exist.
        EXPECT_EQ(audio->SourceCount(), 0u);
        Scene next;  // and it can serve another scene
        audio->Attach(next);
        auto& s = next.CreateEntity("S").AddComponent<AudioSource>();
        s.SetClip(clip);
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        next.Shutdown();
    }
}

TEST(AudioSystemTest, DefaultWithoutSoundCardFallsBackWithOneWarning) {
    LogCapture log;
    auto audio = AudioSystem::CreateDefault();
    // Here a card may open (ALSOFT_DRIVERS=null) or not: either way nothing is wrong.
    if (audio->Device().GetKind() == AudioDevice::Kind::Silent) EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    else EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Holds on both paths: a missing card is worth a warning but is not an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Every sound group the game plays exists in the content, with a clip of a
// sensible length; loops are loops.
TEST(AudioSystemTest, GameContentHasEverySoundGroup) {
    ComponentRegistry registry;
    RegisterAudioTypes(registry);
    ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
    LogCapture log;
    auto audio = AudioSystem::CreateForHeadless();
    // On failure the last log line is shown, which usually says why. The check for an empty log is
    // needed because back() must not be called on an empty list.
    ASSERT_TRUE(audio->LoadContent(library)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    struct Expect {
        const char* name;
        bool loop;
    } groups[] = {{"MediumDrive", true}, {"Skid", true},     {"Crash", false},     {"BarrelHit", false},
                  {"BonusGot", false},   {"BonusUse", false}, {"Heal", false},      {"Explosion", false},
                  {"Saw", true},         {"Click", false}};
    for (auto& g : groups) {
        const SoundGroup* group = audio->Middleware().FindGroup(g.name);
        // A missing group ends the whole case here, since the next lines read through the pointer.
        // The name in the message says which group it was.
        ASSERT_NE(group, nullptr) << g.name;
        EXPECT_EQ(group->Loop, g.loop) << g.name;
        ASSERT_FALSE(group->Variations.empty()) << g.name;
        for (auto& v : group->Variations) {
            // Checked before the length and rate, which are read through the clip.
            ASSERT_TRUE(v.Clip) << g.name;
            EXPECT_GT(v.Clip->Length(), 0.02f) << g.name;
            EXPECT_LT(v.Clip->Length(), 3.0f) << g.name;
            EXPECT_EQ(v.Clip->SampleRate(), 22050) << g.name;
        }
    }
    EXPECT_TRUE(audio->Mixer().HasParameter("MusicVolume"));
    EXPECT_TRUE(audio->Mixer().HasParameter("SfxVolume"));
}

TEST(AudioSystemTest, BrokenSoundTableIsALocatedError) {
    WyTest::TestFolder folder("wy-audio-content");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "sounds");
    {
        // The inner block closes the stream, so the table is fully written before the library
        // reads it.
        std::ofstream f(dir / "sounds" / "sound-groups.json");
        // Two separate faults: the first group names a clip that does not exist, the second a path
        // that climbs out of the content folder.
        f << R"({"asset": "SoundGroupTable", "Groups": [{"Name": "Crash", "Variations": [{"Clip": "sounds/missing.wav"}]},
                 {"Name": "Up", "Variations": [{"Clip": "../outside.wav"}]}]})";
    }
    ComponentRegistry registry;
    RegisterAudioTypes(registry);
    ContentLibrary library(dir, registry);
    LogCapture log;
    auto audio = AudioSystem::CreateForHeadless();
    EXPECT_FALSE(audio->LoadContent(library));
    // The error gives the place in the table, counting from zero: the first variation of the first
    // group, "Crash".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/Groups/0/Variations/0/Clip")) << log.Lines().size();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip file 'sounds/missing.wav'"));
    // This comes from the second group, so loading goes on past the first fault and reports both.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves the content folder"));
}

}  // namespace
