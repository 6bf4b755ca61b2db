/*
 * Checks how the audio manager hands out pooled players, picks clips, keeps the sound switch and
 * runs the looping theme. Most tests build a manager from a small table of ids and clips, ask for
 * a sound and then step the scene clock, because players go back to the pool on later frames and
 * not inside the call. The pool's free and in-use counts are the main evidence, next to the
 * captured log and the stored preferences. The content tests at the end load the game's real sound
 * files instead of a made-up table.
 */
#include "AudioLibraryFixture.h"
#include "engine/log/LogCapture.h"

#include <set>

using namespace Velmor::Audio;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

using AudioManagerTest = AudioLibraryFixture;

// The clip lasts 1.0 s. The clock runs 0.2 + 0.5 = 0.7 s, stands still, then goes on to 0.9 s,
// where the player is still held, and to 1.05 s, where it is back. A return driven by real time or
// by the end of the voice would come during the frozen 3 s.
TEST_F(AudioManagerTest, OneShotPlaysAndReturnsAfterItsLengthOnTheGameClock) {
    auto& m = MakeManager({{"Coin", {Clip("coin", 1.0f, 0.8f)}}});
    AudioPool& pool = *m.Pool();
    ASSERT_EQ(pool.FreeCount(), 25u);
    m.PlayOnce("Coin");
    ASSERT_EQ(pool.InUseCount(), 1u);
    scene.Advance(0.2f, FRAME);
    // Dropping the first 0.2 s means the energy summed below comes from the following half second
    // of playback alone.
    audio->CaptureDevice()->ClearCapture();
    scene.Advance(0.5f, FRAME);
    float sum = 0;
    for (float s : audio->CaptureDevice()->Captured()) sum += s * s;
    EXPECT_GT(sum, 1.0f);  // it was heard

    // Held while the game clock stands still, even though the clip itself has ended.
    scene.GetTime().SetTimeScale(0);
    scene.Advance(3.0f, FRAME);
    EXPECT_EQ(pool.InUseCount(), 1u);
    scene.GetTime().SetTimeScale(1);
    scene.Advance(0.2f, FRAME);
    EXPECT_EQ(pool.InUseCount(), 1u);  // 0.9 s of game time so far
    scene.Advance(0.15f, FRAME);
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 25u);
}

// One-shots and managed sounds treat an empty pool differently. With 25 players busy a further
// PlayOnce leaves the total at 25, while TryGetSoundManaged must give the caller a player and so
// raises it to 26.
TEST_F(AudioManagerTest, TwentySixthOneShotIsDroppedWhileManagedSoundsGrowThePool) {
    auto& m = MakeManager({{"Hit", {Clip("hit", 2.0f)}}});
    AudioPool& pool = *m.Pool();
    for (int i = 0; i < 25; ++i) m.PlayOnce("Hit");
    EXPECT_EQ(pool.InUseCount(), 25u);
    EXPECT_EQ(pool.FreeCount(), 0u);
    m.PlayOnce("Hit");
    EXPECT_EQ(pool.TotalCount(), 25u);
    AudioPlayer* managed = m.TryGetSoundManaged("Hit");
    ASSERT_NE(managed, nullptr);
    EXPECT_EQ(pool.TotalCount(), 26u);
    EXPECT_EQ(pool.InUseCount(), 26u);
    EXPECT_TRUE(managed->IsReady());
    EXPECT_FLOAT_EQ(managed->AudioLen(), 2.0f);
    EXPECT_FALSE(managed->IsPlaying());  // the caller plays it
    managed->Play(0.0f, false);
    EXPECT_TRUE(managed->IsPlaying());
    managed->Delete(0);
    // 2.1 s outlasts the 2.0 s one-shots, so the 25 of them and the deleted managed player are all
    // back by now.
    scene.Advance(2.1f, FRAME);
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 26u);  // the pool never shrinks
}

// Two table entries with the same id are joined into one list of three clips. The disabled "b"
// still counts in that list but must not be drawn. With 200 even draws "a" and "c" expect about
// 100 each, and the bound of 70 lies more than four standard deviations (about 7 each) below that,
// so chance hardly ever fails the test.
TEST_F(AudioManagerTest, MergedIdsChooseAmongEnabledClipsOnly) {
    auto& m = MakeManager({{"Pick", {Clip("a", 0.1f), Clip("b", 0.1f, 1, true)}}, {"Pick", {Clip("c", 0.1f)}}});
    ASSERT_EQ(m.Clips("Pick")->size(), 3u);
    std::map<std::string, int> chosen;
    for (int i = 0; i < 200; ++i) {
        AudioPlayer* p = m.TryGetSoundManaged("Pick");
        ASSERT_NE(p, nullptr);
        chosen[p->Data().Clip->Name()]++;
        // Handing the player back and ticking once lets the pool reuse it, so the 200 rounds don't
        // pile up players in use.
        p->Delete(0);
        scene.Tick(FRAME);
    }
    EXPECT_EQ(chosen.count("b"), 0u);
    EXPECT_GT(chosen["a"], 70);
    EXPECT_GT(chosen["c"], 70);
}

// A failed PlayOnce still takes a player from the pool, so it has to come back without having made
// a sound. The switch given to MakeManager decides whether the reason is logged.
TEST_F(AudioManagerTest, UnknownOrDisabledIdsReturnThePlayerAndWarnOnlyWhenAsked) {
    struct Case {
        const char* id;
        bool warnings;
        const char* expected;  // "" for no line
    } cases[] = {
        {"Nope", true, "[AudioManager] Can't find data with id 'Nope'"},
        {"Nope", false, ""},
        {"Off", true, "[AudioManager] It seems like there are sounds exist but disabled"},
        {"Off", false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.warnings ? " with warnings" : " without"));
        auto& m = MakeManager({{"Off", {Clip("off", 0.5f, 1, true)}}}, c.warnings);
        // Opened after the manager is built, so the count of zero warnings concerns the PlayOnce
        // call and not the setup.
        LogCapture log;
        m.PlayOnce(c.id);
        EXPECT_EQ(m.Pool()->InUseCount(), 1u);
        scene.Tick(FRAME);
        EXPECT_EQ(m.Pool()->InUseCount(), 0u);  // back at the next frame (a delete of 0 s)
        EXPECT_FALSE(audio->Middleware().ActiveVoiceCount());
        if (*c.expected) EXPECT_TRUE(log.Contains(LogLevel::Warning, c.expected));
        else EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        // Removes this case's manager before the next round builds another with a different
        // warning setting.
        scene.DestroyImmediate(m.GetEntity());
    }
}

// Unlike PlayOnce, the managed call tells its caller about the failure with a null result, so
// callers must check it. No player may stay in use a frame later, since nobody holds one to
// delete.
TEST_F(AudioManagerTest, ManagedUnknownIdGivesNone) {
    LogCapture log;
    auto& m = MakeManager({});
    EXPECT_EQ(m.TryGetSoundManaged("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find data with id 'Nope'"));
    scene.Tick(FRAME);
    EXPECT_EQ(m.Pool()->InUseCount(), 0u);
}

// A missing value means on, and a stored value means on just when it equals 1. So 2 and -1 read as
// off, although both would be true as a plain bool.
TEST_F(AudioManagerTest, StoredSoundSwitchReadsOnOnlyWhenItIsOne) {
    struct Case {
        bool stored;
        int value;
        bool on;
    } cases[] = {{false, 0, true}, {true, 1, true}, {true, 2, false}, {true, 0, false}, {true, -1, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(c.value) : std::string("nothing stored"));
        // The manager writes its state back, so without this the "nothing stored" case would
        // depend on what ran before it.
        prefs->DeleteAll();
        if (c.stored) prefs->SetInt("IsSoundOn", c.value);
        auto& m = MakeManager({});
        EXPECT_EQ(m.IsSoundOn(), c.on);
        EXPECT_EQ(audio->ListenerVolume(), c.on ? 1.0f : 0.0f);
        // The fallback of 99 can't be mistaken for 0 or 1, so a missing write shows. A stored 2,
        // for example, is read as off and replaced by 0.
        EXPECT_EQ(prefs->GetInt("IsSoundOn", 99), c.on ? 1 : 0);  // written back as applied
        scene.DestroyImmediate(m.GetEntity());
    }
}

// With nothing stored the manager starts switched on, so the toggle turns it off and the setter
// turns it on again. Listeners get the new state, hence false and then true.
TEST_F(AudioManagerTest, SwitchingRaisesTheEventSetsTheListenerAndPersists) {
    auto& m = MakeManager({});
    std::vector<bool> seen;
    auto sub = m.SoundOnOffSwitched().Subscribe([&](bool on) { seen.push_back(on); });
    m.SwitchSoundOnOff();
    EXPECT_FALSE(m.IsSoundOn());
    EXPECT_EQ(audio->ListenerVolume(), 0.0f);
    EXPECT_EQ(prefs->GetInt("IsSoundOn"), 0);
    m.SetIsSoundOn(true);
    EXPECT_EQ(audio->ListenerVolume(), 1.0f);
    EXPECT_EQ(prefs->GetInt("IsSoundOn"), 1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(AudioManagerTest, ThemeLoopsOnTheMusicGroupUntilStopped) {
    auto& m = MakeManager({{"MainTheme", {Clip("theme", 1.0f, 0.5f)}}});
    m.PlayTheme("MainTheme");
    Engine::AudioSource* s = m.ThemeController()->Source();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->Volume(), 0.5f);
    EXPECT_EQ(s->OutputGroup(), "Music");
    // 2.5 s is more than two passes of the 1.0 s clip, so a source that still plays must have
    // looped.
    scene.Advance(2.5f, FRAME);
    EXPECT_TRUE(s->IsPlaying());
    m.StopTheme();
    EXPECT_FALSE(s->IsPlaying());
}

// Built with a pool of one and with the manager's warnings off, which shows that the pool's own
// warning doesn't hang on that setting. The second return must leave the counts at 1 free and 0 in
// use, or the same player could later be handed out twice.
TEST_F(AudioManagerTest, ReturningAPlayerNotInUseIsAWarning) {
    auto& m = MakeManager({{"Coin", {Clip("coin", 0.2f)}}}, false, 1);
    AudioPlayer* p = m.TryGetSoundManaged("Coin");
    ASSERT_NE(p, nullptr);
    m.Pool()->Despawn(*p);
    LogCapture log;
    m.Pool()->Despawn(*p);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AudioPool] You are trying to despawn AudioPlayer which not in the pool"));
    EXPECT_EQ(m.Pool()->FreeCount(), 1u);
    EXPECT_EQ(m.Pool()->InUseCount(), 0u);
}

// The game's own table: every id the game plays is there, with the pool and the
// theme; set up as a headless run does, with one warning line and nothing else.
TEST(AudioLibraryContentTest, GameAudioManagerHasEverySoundId) {
    // Opened before the registry and the audio system exist, so the counts at the end cover the
    // whole setup as well as the playing.
    LogCapture log;
    Engine::ComponentRegistry registry;
    Engine::RegisterAudioTypes(registry);
    RegisterAudioLibraryTypes(registry);
    Engine::ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
    Engine::Scene scene;
    scene.SetContent(&library);
    auto audio = Engine::AudioSystem::CreateForHeadless();
    audio->Attach(scene);
    ASSERT_TRUE(audio->LoadContent(library));
    auto prefs = Engine::PrefsStore::OpenInMemory();
    // Bound before the template is instantiated, so the store is there when the manager starts and
    // looks up its sound switch.
    scene.GetContainer().Bind<Engine::PrefsStore>(*prefs);
    Engine::ContentErrors errors;
    auto tpl = library.LoadTemplate("sounds/audio-manager.json", errors);
    ASSERT_TRUE(tpl) << errors.ToString();
    Engine::Entity* e = library.Instantiate(*tpl, scene, nullptr, errors);
    ASSERT_TRUE(e) << errors.ToString();
    auto* m = scene.GetContainer().Resolve<AudioManager>();
    ASSERT_EQ(m, e->GetComponent<AudioManager>());
    for (const char* id : {"ItemReward", "Coin", "Photo", "Hit", "Scoop", "MainTheme"}) {
        auto* clips = m->Clips(id);
        ASSERT_NE(clips, nullptr) << id;
        ASSERT_FALSE(clips->empty()) << id;
        EXPECT_TRUE(clips->front().Clip) << id;
    }
    EXPECT_GT(m->Clips("MainTheme")->front().Clip->Length(), 8.0f);
    // The theme is already playing while all 25 players are free, so it runs on a source outside
    // the pool.
    EXPECT_EQ(m->Pool()->FreeCount(), 25u);
    EXPECT_TRUE(m->ThemeController()->Source()->IsPlaying());  // the theme starts with the manager
    m->PlayOnce("Coin");
    m->PlayTheme("MainTheme");
    EXPECT_EQ(m->Pool()->InUseCount(), 1u);
    EXPECT_TRUE(m->ThemeController()->Source()->IsPlaying());
    audio->Middleware().PlayOnce("Click");
    scene.Advance(1.0f);
    EXPECT_EQ(m->Pool()->InUseCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Lines().front().text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The audio system and the store were declared after the scene and are destroyed before it, so
    // the scene is shut down here while both still exist.
    scene.Shutdown();
}

}  // namespace

namespace {

// Needs no scene or audio device: the folder is checked against the registered types alone. Both
// registrations are needed, as the sound files may use the engine's audio types and the library's
// own.
TEST(AudioLibraryContentTest, SoundContentPassesTheContentCheck) {
    Engine::ComponentRegistry registry;
    Engine::RegisterAudioTypes(registry);
    Velmor::Audio::RegisterAudioLibraryTypes(registry);
    Engine::ContentLibrary library(std::string(WY_SOURCE_DIR) + "/content", registry);
    Engine::ContentErrors errors = library.CheckFolder("sounds");
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

}  // namespace
