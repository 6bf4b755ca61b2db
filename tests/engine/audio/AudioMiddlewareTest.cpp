/*
 * Plays sound groups through the middleware and checks them from two sides: the SoundPlayed events
 * gathered in `played`, and the sound rendered by the fixture's capture device. SetUp first lets
 * the base attach the audio system, then adds a looping 220 Hz "Engine" and a 0.3 s one-shot
 * "Bang", and subscribes last. Listen and ListenFrequency advance the scene, so measuring also
 * uses up playing time, and a short clip may end during it.
 */
#include "AudioSceneFixture.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"

#include <vector>

using namespace Engine;
using AudioTest::Tone;

namespace {

class AudioMiddlewareTest : public AudioSceneFixture {
protected:
    void SetUp() override {
        // The base goes first because it attaches the audio system to the scene, and mw() resolves
        // the middleware from that scene's container.
        AudioSceneFixture::SetUp();
        AddGroup("Engine", Tone("engine", 220, 1.0f), true);
        AddGroup("Bang", Tone("bang", 440, 0.3f), false);
        sub = mw().Played().Subscribe([this](const SoundPlayed& p) { played.push_back(p); });
    }
    AudioMiddleware& mw() { return *scene.GetContainer().Resolve<AudioMiddleware>(); }
    void AddGroup(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop, float volume = 1) {
        SoundGroup g;
        g.Name = name;
        g.Loop = loop;
        g.Volume = volume;
        g.Variations.push_back({AudioClipRef(clip), 1.0f});
        mw().AddGroup(g);
    }
    std::vector<SoundPlayed> played;
    // Declared after `played`, so it is destroyed before the vector its callback fills.
    Subscription sub;
};

TEST_F(AudioMiddlewareTest, OneShotsPlayInTwoAndThreeDimensionsAndEnd) {
    Entity& car = scene.CreateEntity("Car");
    car.GetTransform().SetPosition({3, 0, 4});
    mw().PlayOnce("Bang");
    mw().PlayAt("Bang", Vec3{10, 0, 0}, 0.5f);
    // This overload takes the entity's position at the play, which the event below reports as {3,
    // 0, 4}.
    mw().PlayAt("Bang", car);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FALSE(played[0].spatial);
    EXPECT_TRUE(played[1].spatial);
    EXPECT_EQ(played[1].position, (Vec3{10, 0, 0}));
    EXPECT_EQ(played[1].volume, 0.5f);
    EXPECT_EQ(played[2].position, (Vec3{3, 0, 4}));
    EXPECT_EQ(played[2].clip, "bang");
    // No frame has run since the three plays, so their voices all still count.
    EXPECT_EQ(mw().ActiveVoiceCount("Bang"), 3);
    // Of these 0.2 s the first 0.1 s is skipped, so the level comes from the second half, while
    // the clips still sound.
    EXPECT_GT(Listen(0.2f), 0.01f);
    scene.Advance(0.3f, FRAME);  // 0.3 s clips have ended: their voices are free again
    EXPECT_EQ(mw().ActiveVoiceCount(), 0);
}

TEST_F(AudioMiddlewareTest, LoudVolumesArePassedOnAndClampedAtTheOutput) {
    mw().PlayOnce("Bang", 1.0f);
    float one = Listen(0.25f);
    // Listen used 0.25 s of the 0.3 s clip. The rest has to run out here, or it would add to the
    // next measurement.
    scene.Advance(0.3f, FRAME);
    mw().PlayOnce("Bang", 3.5f);
    ASSERT_EQ(played.size(), 2u);
    // The event carries the volume as asked for, 3.5, while the rendered level below stays that of
    // volume 1: the limit works on the output, not on the request.
    EXPECT_EQ(played[1].volume, 3.5f);
    EXPECT_NEAR(Listen(0.25f) / one, 1.0f, 0.05f);
}

TEST_F(AudioMiddlewareTest, FollowingHandlePausesResumesAndChangesPitch) {
    Entity& car = scene.CreateEntity("Car");
    SoundHandle h = mw().PlayFollowing("Engine", car);
    ASSERT_TRUE(h.IsValid());
    EXPECT_EQ(h.GroupName(), "Engine");
    EXPECT_NEAR(ListenFrequency(0.5f), 220.0f, 10.0f);
    h.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(h.Pitch(), 1.5f);
    // 220 Hz at pitch 1.5 gives 330 Hz.
    EXPECT_NEAR(ListenFrequency(0.5f), 330.0f, 12.0f);
    h.Pause();
    EXPECT_TRUE(h.IsPaused());
    EXPECT_LT(Listen(0.5f), 1e-4f);
    scene.Advance(2.0f, FRAME);  // a paused loop is kept
    EXPECT_TRUE(h.IsValid());
    h.Resume();
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_GT(Listen(0.4f), 0.05f);
    car.GetTransform().SetPosition({0, 0, 100});
    // Measured before the car moves back, since the sound is heard from wherever the car is while
    // the frames run.
    float far = Listen(0.4f);
    car.GetTransform().SetPosition({0, 0, 0});
    EXPECT_LT(far, 0.3f * Listen(0.4f));  // it follows the car
    h.Stop();
    EXPECT_FALSE(h.IsValid());
    h.SetPitch(2.0f);  // a dead handle does nothing
    EXPECT_LT(Listen(0.3f), 1e-4f);
}

TEST_F(AudioMiddlewareTest, FollowedEntityDestroyedStopsItsSound) {
    Entity& car = scene.CreateEntity("Car");
    SoundHandle h = mw().PlayFollowing("Engine", car);
    SoundHandle other = mw().PlayFollowing("Engine", scene.CreateEntity("Other"));
    scene.Destroy(car);
    // The handle is looked at after a few frames have run, not straight after Destroy.
    scene.Advance(0.1f, FRAME);
    EXPECT_FALSE(h.IsValid());
    // A second sound of the same group goes on, so the stop concerns the destroyed entity's voice
    // and not the whole group.
    EXPECT_TRUE(other.IsValid());
}

TEST_F(AudioMiddlewareTest, MasterVolumeSilencesAndRestores) {
    SoundHandle h = mw().PlayFollowing("Engine", scene.CreateEntity("Car"));
    float on = Listen(0.4f);
    mw().SetMasterVolume(0);
    EXPECT_LT(Listen(0.4f), 1e-4f);
    // Volume 0 mutes the loop but keeps its voice, which is why it is heard again below without a
    // new play.
    EXPECT_TRUE(h.IsPlaying());
    mw().SetMasterVolume(1);
    EXPECT_NEAR(Listen(0.4f) / on, 1.0f, 0.05f);
}

TEST_F(AudioMiddlewareTest, UnknownGroupWarnsOnceAndPlaysNothing) {
    LogCapture log;
    mw().PlayOnce("Nope");
    mw().PlayAt("Nope", Vec3{0, 0, 0});
    EXPECT_FALSE(mw().PlayFollowing("Nope", scene.CreateEntity("Car")).IsValid());
    EXPECT_TRUE(played.empty());
    // Three ways of playing the same missing name give one warning between them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("[AudioMiddleware] No sound group 'Nope'"));
}

TEST_F(AudioMiddlewareTest, GroupVoiceLimitDropsExtraPlays) {
    SoundGroup g;
    g.Name = "Limited";
    g.MaxVoices = 2;
    g.Variations.push_back({AudioClipRef(Tone("t", 300, 1.0f)), 1.0f});
    mw().AddGroup(g);
    // No frame runs between the plays, so they all overlap: the first two take the voices, and the
    // other three are dropped without a SoundPlayed event.
    for (int i = 0; i < 5; ++i) mw().PlayOnce("Limited");
    EXPECT_EQ(mw().ActiveVoiceCount("Limited"), 2);
    EXPECT_EQ(played.size(), 2u);
}

}  // namespace
