/*
 * Plays AudioSource components in a scene and judges them by their state, their time and the
 * captured sound. Levels are mostly compared with an earlier measurement of the same tone, so the
 * order of the steps matters: a setting left changed carries over into the next ratio. Two cases
 * do without the fixture: one has a scene with no audio system, the other moves a
 * SilentAudioDevice on by hand.
 */
#include "AudioSceneFixture.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/LogCapture.h"

using namespace Engine;
using AudioTest::Tone;

namespace {

using AudioSourceTest = AudioSceneFixture;

TEST_F(AudioSourceTest, PlaysAtItsVolumeThroughItsMixerGroup) {
    auto& s = MakeSource("A", Tone("a440", 440, 1.0f));
    s.Play();
    // The level at volume 1, which the ratios below are taken against.
    float full = Listen(0.4f);
    EXPECT_GT(full, 0.05f);
    s.SetVolume(0.5f);
    EXPECT_NEAR(Listen(0.4f) / full, 0.5f, 0.05f);
    audio->Mixer().SetFloat("SfxVolume", -6.0206f);  // half again
    // The source's 0.5 times the group's 0.5 gives 0.25.
    EXPECT_NEAR(Listen(0.4f) / full, 0.25f, 0.03f);
    audio->Mixer().SetFloat("SfxVolume", AudioMixer::MIN_DB);
    EXPECT_LT(Listen(0.4f), 1e-4f);
    // The group goes back to 0 dB first, so that the silence below can only come from the listener
    // volume.
    audio->Mixer().SetFloat("SfxVolume", 0);
    audio->SetListenerVolume(0);
    EXPECT_LT(Listen(0.4f), 1e-4f);
    audio->SetListenerVolume(1);
    // Half and not full, because the source's own volume is still 0.5.
    EXPECT_NEAR(Listen(0.4f) / full, 0.5f, 0.05f);
}

TEST_F(AudioSourceTest, PitchChangesTheRate) {
    auto& s = MakeSource("A", Tone("a440", 440, 1.0f));
    s.Play();
    EXPECT_NEAR(ListenFrequency(0.4f), 440.0f, 15.0f);
    s.SetPitch(2.0f);
    EXPECT_NEAR(ListenFrequency(0.4f), 880.0f, 25.0f);
    s.SetPitch(1.5f);
    // Pitch is relative to the clip and not to the last setting: 440 x 1.5 = 660, not 880 x 1.5.
    EXPECT_NEAR(ListenFrequency(0.4f), 660.0f, 20.0f);
}

TEST_F(AudioSourceTest, OneShotEndsLoopGoesOnPauseHolds) {
    auto& once = MakeSource("Once", Tone("short", 300, 0.5f), false);
    auto& loop = MakeSource("Loop", Tone("loop", 300, 0.5f), true);
    once.Play();
    loop.Play();
    scene.Advance(0.3f, FRAME);
    EXPECT_TRUE(once.IsPlaying());
    // 0.7 s in all: past the end of the 0.5 s one-shot, while the loop has wrapped round.
    scene.Advance(0.4f, FRAME);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());

    loop.Pause();
    // Read after the pause, so the frames that follow must not move it.
    float at = loop.Time();
    scene.Advance(0.5f, FRAME);
    EXPECT_TRUE(loop.IsPaused());
    EXPECT_NEAR(loop.Time(), at, 1e-3f);
    EXPECT_LT(Listen(0.3f), 1e-4f);
    loop.UnPause();
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_GT(Listen(0.3f), 0.05f);
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_LT(Listen(0.3f), 1e-4f);
}

TEST_F(AudioSourceTest, PlayStartsAtTheSetTime) {
    auto& s = MakeSource("A", Tone("a", 300, 2.0f), false);
    // Set before Play: the time is kept while nothing sounds, and Play begins there.
    s.SetTime(1.5f);
    EXPECT_FLOAT_EQ(s.Time(), 1.5f);
    s.Play();
    scene.Advance(0.3f, FRAME);
    // 1.5 s plus 0.3 s of frames. Another 0.3 s would reach 2.1 s, past the end of the 2 s clip,
    // so the source has stopped by then.
    EXPECT_NEAR(s.Time(), 1.8f, 0.05f);
    scene.Advance(0.3f, FRAME);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();  // from the start again
    scene.Advance(0.2f, FRAME);
    // 0.2 and not 1.7: the start time that was set served for one Play only.
    EXPECT_NEAR(s.Time(), 0.2f, 0.05f);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsEntityAndFadesWithDistance) {
    auto& s = MakeSource("Car", Tone("hum", 440, 1.0f));
    s.SetSpatial(true);
    s.Play();
    // The entity has not been moved yet, so this is the level close to the listener, used as the
    // reference.
    float near = Listen(0.4f);
    s.GetEntity().GetTransform().SetPosition({0, 0, 100});
    float far = Listen(0.4f);
    EXPECT_NEAR(far / near, 0.1f, 0.03f);  // inverse distance: 10 / 100
    s.SetSpatial(false);                    // 2D: heard at the listener again
    EXPECT_NEAR(Listen(0.4f) / near, 1.0f, 0.1f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    auto& s = MakeSource("A", Tone("a", 300, 1.0f));
    s.SetPlayOnAwake(true);
    // The flag was set on a source that was already active, so the entity is switched off and on
    // to give it a fresh enable.
    s.GetEntity().SetActive(false);
    s.GetEntity().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    s.GetEntity().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(AudioSourceNoSystemTest, StaysSilentWithOneWarning) {
    LogCapture log;
    // No audio system is attached to this scene. Play may still be called: it leaves the source
    // stopped, and the second call adds no second warning.
    Scene scene;
    auto& s = scene.CreateEntity("A").AddComponent<AudioSource>();
    s.SetClip(Tone("a", 300, 1.0f));
    s.Play();
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("[AudioSource] no AudioSystem"));
}

TEST(SilentAudioDeviceTest, VoicesMoveOnAsOnASoundCard) {
    SilentAudioDevice d;
    auto clip = Tone("a", 300, 1.0f);
    auto once = d.CreateVoice(), loop = d.CreateVoice();
    d.SetClip(once, clip);
    d.SetClip(loop, clip);
    d.SetLooping(loop, true);
    d.SetPitch(once, 2.0f);
    d.Play(once);
    d.Play(loop);
    d.Advance(0.4f);
    // 0.4 s at pitch 2 covers 0.8 s of the clip.
    EXPECT_NEAR(d.Offset(once), 0.8f, 1e-5f);
    d.Advance(0.2f);  // 1.2 s of clip at pitch 2: ended
    EXPECT_EQ(d.State(once), VoiceState::Stopped);
    EXPECT_EQ(d.State(loop), VoiceState::Playing);
    d.Advance(0.6f);
    // The loop has run 0.4 + 0.2 + 0.6 = 1.2 s at pitch 1, which wraps in a 1 s clip to 0.2 s.
    EXPECT_NEAR(d.Offset(loop), 0.2f, 1e-5f);
    d.Pause(loop);
    // A paused voice takes no part in the advance, however long it is.
    d.Advance(5.0f);
    EXPECT_NEAR(d.Offset(loop), 0.2f, 1e-5f);
    d.Play(loop);  // resumes where it was
    EXPECT_NEAR(d.Offset(loop), 0.2f, 1e-5f);
    EXPECT_EQ(d.State(loop), VoiceState::Playing);
}

TEST_F(AudioSourceTest, ASuspendedSystemHoldsWhatPlayedAndResumesOnlyThat) {
    auto& playing = MakeSource("Playing", Tone("loop", 300, 0.5f), true);
    auto& paused = MakeSource("Paused", Tone("loop2", 300, 0.5f), true);
    playing.Play();
    paused.Play();
    // Paused by the caller before the suspension, so that Resume has one source to wake and one to
    // leave alone.
    paused.Pause();
    scene.Advance(0.1f, FRAME);
    audio->Suspend();
    const float at = playing.Time();
    scene.Advance(0.5f, FRAME);
    // A source held by the suspension reports itself as paused, just like one paused by hand.
    EXPECT_TRUE(playing.IsPaused());
    EXPECT_NEAR(playing.Time(), at, 1e-3f);
    EXPECT_LT(Listen(0.3f), 1e-4f);
    audio->Resume();
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_TRUE(paused.IsPaused()) << "what the game had paused stays paused";
    EXPECT_GT(Listen(0.3f), 0.05f);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, LowMemoryFreesTheBuffersOfSilentSourcesAndTheyPlayAgainAfter) {
    auto& playing = MakeSource("Playing", Tone("loop", 300, 0.5f), true);
    auto& paused = MakeSource("Paused", Tone("held", 300, 0.5f), true);
    auto& done = MakeSource("Done", Tone("short", 440, 0.1f), false);
    playing.Play();
    paused.Play();
    paused.Pause();
    done.Play();
    scene.Advance(0.3f, FRAME);
    // The counts below depend on this: the 0.1 s clip has to be over after 0.3 s, or its buffer
    // would not be idle.
    ASSERT_FALSE(done.IsPlaying());
    const AudioDevice::Dropped dropped = audio->Device().DropIdleBuffers();
    EXPECT_EQ(dropped.buffers, 1) << "only the clip nothing plays or holds";
    // 0.1 s at 22050 Hz is 2205 samples of two bytes, so 4410 bytes.
    EXPECT_EQ(dropped.bytes, done.Clip()->Samples().size() * sizeof(int16_t));
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_TRUE(paused.IsPaused());
    playing.Stop();
    // Without the loop the 0.1 s clip would be over before the measurement starts, as its first
    // 0.1 s is skipped.
    done.SetLoop(true);
    done.Play();  // its buffer is made again
    // 440 Hz tells this clip from the other two, which are at 300 Hz, so the new buffer holds the
    // right samples.
    EXPECT_NEAR(ListenFrequency(0.4f), 440.0f, 15.0f);
    // The paused source still holds its buffer and "Done" is sounding, which leaves the one that
    // was just stopped.
    EXPECT_EQ(audio->Device().DropIdleBuffers().buffers, 1) << "now the stopped loop's";
}

}  // namespace
