/*
 * Follows a single pooled player through fades, stops, random starts and mixer routing. The tests
 * set the source's volume by hand, ask the player for a fade and compare the volume after
 * stretches of game time. A fade advances with the scene's frames, so results carry a tolerance of
 * about a frame's step. Volumes are judged against the clip's own 0.8, the level a fade-in climbs
 * to.
 */
#include "AudioLibraryFixture.h"

#include "engine/random/PresentationRandom.h"
#include "engine/random/Random.h"

using namespace Velmor::Audio;

namespace {

// Gives each test a managed player that is ready but not yet playing, on a 4.0 s clip in a pool of
// two.
class AudioPlayerTest : public AudioLibraryFixture {
protected:
    void SetUp() override {
        AudioLibraryFixture::SetUp();
        manager = &MakeManager({{"Loop", {Clip("loop", 4.0f, 0.8f)}}}, true, 2);
        player = manager->TryGetSoundManaged("Loop");
        // A fatal failure here keeps the test body from running, so no test works with a null
        // player or source.
        ASSERT_NE(player, nullptr);
        source = player->Source();
    }
    float Volume() const { return source->Volume(); }
    void Run(float seconds) { scene.Advance(seconds, FRAME); }

    AudioManager* manager = nullptr;
    AudioPlayer* player = nullptr;
    Engine::AudioSource* source = nullptr;
};

// The hold lasts delay * current / target = 1.0 * 0.4 / 0.8 = 0.5 s, then the volume rises from
// 0.4 to 0.8 over 1.0 s. So it reads 0.4 + 0.4 * 0.5 = 0.6 at 1.0 s, 0.76 at 1.4 s and 0.8 from
// 1.5 s on.
TEST_F(AudioPlayerTest, FadeInFromHalfVolumeHoldsHalfTheDelayThenRisesOverIt) {
    source->SetVolume(0.4f);  // half of the clip's 0.8
    player->SmoothPlay(0.0f, true, 1.0f);
    EXPECT_TRUE(player->IsBeginPlaying());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(Volume(), 0.4f);
    Run(0.46f);
    EXPECT_NEAR(Volume(), 0.4f, 1e-4f);  // held for d / 2
    Run(0.54f);                           // 1.0 s: half way up
    EXPECT_NEAR(Volume(), 0.6f, 0.015f);
    const float at = source->Time();
    player->SmoothPlay(2.0f, true, 1.0f);  // a second fade-in changes nothing
    EXPECT_NEAR(source->Time(), at, 1e-4f);
    Run(0.4f);
    EXPECT_NEAR(Volume(), 0.76f, 0.015f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    EXPECT_FALSE(player->IsBeginPlaying());
}

// Starting from zero there is no hold, so the fade is under way when the clock stops. The 2.0 s
// that follow would be enough to finish it if it ran on real time.
TEST_F(AudioPlayerTest, FadeInHoldsWhileTheGameClockStandsStill) {
    source->SetVolume(0.0f);
    player->SmoothPlay(0.0f, true, 1.0f);
    Run(0.5f);
    float mid = Volume();
    scene.GetTime().SetTimeScale(0);
    Run(2.0f);
    EXPECT_FLOAT_EQ(Volume(), mid);
    EXPECT_TRUE(player->IsBeginPlaying());
}

TEST_F(AudioPlayerTest, FadeOutFallsToZeroThenStops) {
    player->Play(0.0f, true);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    player->SmoothStop(1.0f);
    EXPECT_TRUE(player->IsStopping());
    EXPECT_FLOAT_EQ(Volume(), 0.8f);  // the first step waits for the next frame
    Run(0.5f);
    EXPECT_NEAR(Volume(), 0.4f, 0.02f);
    player->SmoothStop(1.0f);  // a second fade-out changes nothing
    Run(0.52f);
    EXPECT_NEAR(Volume(), 0.0f, 1e-4f);
    // A few more frames, because the stop may come after the frame in which the volume reaches
    // zero.
    Run(0.04f);
    EXPECT_FALSE(player->IsStopping());
    EXPECT_FALSE(player->IsPlaying());
}

// The fade-out is at about 0.4 after 0.5 s, so the new fade-in holds for about 0.5 s and rises for
// 1.0 s. It still holds at 0.3 s and is done by 1.7 s.
TEST_F(AudioPlayerTest, FadeInDuringFadeOutStartsFromTheCurrentVolume) {
    player->Play(0.0f, true);
    player->SmoothStop(1.0f);
    Run(0.5f);
    float current = Volume();
    player->SmoothPlay(0.0f, true, 1.0f);
    EXPECT_FALSE(player->IsStopping());
    EXPECT_TRUE(player->IsBeginPlaying());
    EXPECT_NEAR(Volume(), current, 1e-4f);
    Run(0.3f);
    EXPECT_NEAR(Volume(), current, 1e-4f);  // holds d * current / target
    Run(1.4f);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AudioPlayerTest, StopCancelsFadesAndClearEmptiesThePlayer) {
    source->SetVolume(0.0f);
    player->SmoothPlay(0.0f, true, 1.0f);
    source->SetPitch(1.7f);
    player->Stop();
    EXPECT_FALSE(player->IsBeginPlaying());
    EXPECT_FALSE(player->IsPlaying());
    float v = Volume();
    Run(0.5f);
    EXPECT_EQ(Volume(), v);
    player->Clear();
    EXPECT_FALSE(source->Clip());
    EXPECT_EQ(player->AudioLen(), 0.0f);
    EXPECT_EQ(player->Data().Volume, 0.0f);
    EXPECT_EQ(source->Pitch(), 1.0f);
}

TEST_F(AudioPlayerTest, RandomStartOnlyWhenAsked) {
    player->Play(false, true);
    EXPECT_NEAR(source->Time(), 0.0f, 1e-3f);
    // The start is drawn from the presentation's stream, never from the game's generator.
    Engine::Random::Seed(3);
    const float at = Engine::PresentationRandom::Range(0.0f, player->AudioLen());
    // The start must lie well inside the 4.0 s loop, since the last check adds 0.5 s and would
    // fail if playback wrapped round.
    ASSERT_GT(at, 0.5f);
    ASSERT_LT(at, player->AudioLen() - 0.5f);
    // Takes the game generator's first value and seeds again, so Next() after Play matches it just
    // when Play drew nothing from that generator.
    Engine::Random::Seed(3);
    const uint64_t gameDraw = Engine::Random::Next();
    Engine::Random::Seed(3);
    player->Play(true, true);
    EXPECT_EQ(Engine::Random::Next(), gameDraw);
    EXPECT_NEAR(source->Time(), at, 0.01f);
    player->Pause();
    Run(0.5f);
    EXPECT_NEAR(source->Time(), at, 0.01f);
    player->Unpause();
    Run(0.5f);
    EXPECT_NEAR(source->Time(), at + 0.5f, 0.05f);
}

TEST_F(AudioPlayerTest, OverrideMixerRoutesTheSource) {
    EXPECT_EQ(source->OutputGroup(), "Sfx");
    player->OverrideMixer("UI");
    EXPECT_EQ(source->OutputGroup(), "UI");
}

}  // namespace
