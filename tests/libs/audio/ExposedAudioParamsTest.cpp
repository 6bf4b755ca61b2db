/*
 * Checks how mixer volumes are restored from the preferences, muted, switched back and saved, and
 * that a button click plays its sound. Stored keys are "vol_" plus the parameter's name, and -80
 * counts as mute. The tests write the store first and then create the component, because the
 * stored values are read when it starts. Results are read back from the mixer and the store, not
 * from the component's own state.
 */
#include "AudioLibraryFixture.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "libs/audio/ExposedAudioParams.h"
#include "libs/audio/UIPlaySoundOnButtonClick.h"

#include <limits>

using namespace Velmor::Audio;

namespace {

class ExposedAudioParamsTest : public AudioLibraryFixture {
protected:
    // The names are set before the tick because Start reads them; names given later would miss the
    // restore.
    ExposedAudioParams& Make(std::vector<std::string> params) {
        Engine::Entity& e = scene.CreateEntity("Settings");
        auto& p = e.AddComponent<ExposedAudioParams>();
        p.SetVolumeParams(std::move(params));
        scene.Tick(FRAME);  // Start
        return p;
    }
    float Param(const char* name) {
        // An odd starting value, so a parameter the mixer doesn't know can't pass for a real
        // volume.
        float v = 1234;
        audio->Mixer().GetFloat(name, v);
        return v;
    }
};

TEST_F(ExposedAudioParamsTest, StartRestoresTheFirstTwoStoredVolumes) {
    prefs->SetFloat("vol_MusicVolume", -80.0f);
    prefs->SetFloat("vol_SfxVolume", -12.0f);
    prefs->SetFloat("vol_UIVolume", -5.0f);
    auto& p = Make({"MusicVolume", "SfxVolume", "UIVolume"});
    EXPECT_EQ(Param("MusicVolume"), -80.0f);
    EXPECT_EQ(Param("SfxVolume"), -12.0f);
    EXPECT_EQ(Param("UIVolume"), 0.0f);  // only entries 0 and 1
    EXPECT_TRUE(p.IsMute("MusicVolume"));
    EXPECT_FALSE(p.IsMute("SfxVolume"));
    EXPECT_FALSE(p.IsMute("NoSuchParam"));
}

// The refused values are not finite, above 0 or far below -80. The mixer is put at -6 before each
// round, so a value that was skipped can be told from one that was reset to 0.
TEST_F(ExposedAudioParamsTest, AStoredVolumeOutsideTheMixersRangeIsIgnoredWithAWarning) {
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 60.0f, 0.5f,
                         -200.0f}) {
        Engine::LogCapture log;
        audio->Mixer().SetFloat("MusicVolume", -6.0f);
        prefs->SetFloat("vol_MusicVolume", stored);
        prefs->SetFloat("vol_SfxVolume", -12.0f);
        Make({"MusicVolume", "SfxVolume"});
        EXPECT_EQ(Param("MusicVolume"), -6.0f) << stored;
        EXPECT_EQ(Param("SfxVolume"), -12.0f) << "a good neighbour is still restored";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "'vol_MusicVolume'")) << stored;
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "'vol_SfxVolume'"));
    }
}

// Mute means exactly -80 here: -79.5 still counts as audible and is switched to -80, while -80
// goes back to 0 and not to an earlier level. One switch saves the other known parameters too,
// which is why the untouched SfxVolume is stored as 0. A name the mixer lacks is left out of the
// store.
TEST_F(ExposedAudioParamsTest, SwitchVolumeMutesOrRestoresAndSavesEveryParameter) {
    auto& p = Make({"MusicVolume", "SfxVolume", "Missing"});
    struct Case {
        float before;
        float after;
    } cases[] = {{-80.0f, 0.0f}, {-79.5f, -80.0f}, {0.0f, -80.0f}, {-20.0f, -80.0f}};
    for (auto& c : cases) {
        p.SetParamVolume("MusicVolume", c.before);
        EXPECT_EQ(Param("MusicVolume"), c.before);
        p.SwitchVolume("MusicVolume");
        EXPECT_EQ(Param("MusicVolume"), c.after) << c.before;
        EXPECT_EQ(prefs->GetFloat("vol_MusicVolume", 99), c.after);
        EXPECT_EQ(prefs->GetFloat("vol_SfxVolume", 99), 0.0f);
    }
    EXPECT_FALSE(prefs->HasKey("vol_Missing"));
    p.SwitchVolume("Missing");  // nothing to switch
    EXPECT_FALSE(prefs->HasKey("vol_Missing"));
}

// The setter changes the mixer alone, so a level set this way is lost at a restart unless
// something else saves it.
TEST_F(ExposedAudioParamsTest, SetParamVolumeDoesNotSave) {
    auto& p = Make({"MusicVolume", "SfxVolume"});
    p.SetParamVolume("SfxVolume", -30.0f);
    EXPECT_EQ(Param("SfxVolume"), -30.0f);
    EXPECT_FALSE(prefs->HasKey("vol_SfxVolume"));
}

TEST_F(ExposedAudioParamsTest, TooFewParametersIsAWarningNotACrash) {
    Engine::LogCapture log;
    Make({"MusicVolume"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[ExposedAudioParams] _volumeParams needs two"));
}

// The "Click" group is added by hand, because the middleware needs a group of that name before the
// button can play it.
TEST_F(ExposedAudioParamsTest, ButtonClickPlaysTheClickSoundIn2D) {
    Engine::SoundGroup click;
    click.Name = "Click";
    click.Bus = "UI";
    click.Variations.push_back({Clip("click", 0.05f).Clip, 1.0f});
    audio->Middleware().AddGroup(click);
    std::vector<Engine::SoundPlayed> played;
    auto sub = audio->Middleware().Played().Subscribe([&](const Engine::SoundPlayed& p) { played.push_back(p); });
    Engine::Entity& e = scene.CreateEntity("Button");
    auto& button = e.AddComponent<Engine::Button>();
    e.AddComponent<UIPlaySoundOnButtonClick>();
    // Lets the new components start before the click arrives.
    scene.Tick(FRAME);
    button.Click();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].group, "Click");
    EXPECT_FALSE(played[0].spatial);
    EXPECT_EQ(played[0].volume, 1.0f);
}

}  // namespace
