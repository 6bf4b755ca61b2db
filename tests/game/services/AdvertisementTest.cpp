/*
 * Follows ads from the request made on w.ads to the callbacks the game gets back. Each test builds
 * its own AdWorld, asks for an ad, moves time with Wait and closes the ad through w.sdk or reports
 * a result through w.adapter. The outcome is then read from what the world and the Calls recorder
 * gathered: callbacks in order, analytics lines, activities and log. Since these are compared as
 * whole lists, an extra or reordered entry fails a test just as a lost one does.
 */
#include "tests/game/services/AdWorld.h"

#include <gtest/gtest.h>

using namespace AdTest;
using Strings = std::vector<std::string>;

namespace {

const std::string AVAILABLE = "video_ads_available ";
const std::string STARTED = "video_ads_started ";

TEST(Advertisement, InterstitialWatchedToTheEndReportsItsLifeInOrder) {
    AdWorld w;
    Calls calls;
    w.ads->ShowInterstitial(calls.Watched(), calls.Named("fail"), calls.Named("completion"), "next_level");
    ASSERT_TRUE(w.sdk->IsShowing());
    // The ad counts as showing at once, but the started event is looked for only after a moment of
    // play.
    w.Wait(0.1f);
    EXPECT_EQ(w.analytics, (Strings{AVAILABLE + "interstitial next_level success true",
                                    STARTED + "interstitial next_level start true"}));
    w.sdk->Close();  // too early: the close button is not there yet
    EXPECT_TRUE(w.sdk->IsShowing());
    // Six seconds take the ad to its end, so this close counts as watched and the callback gets
    // true. A close after three seconds, as in the next test, gives false.
    w.Wait(6);
    w.sdk->Close();
    EXPECT_EQ(calls.seen, (Strings{"success(true)", "completion"}));
    EXPECT_EQ(w.activities, (Strings{"interstitial next_level requested", "interstitial next_level started",
                                     "interstitial next_level finished"}));
}

TEST(Advertisement, InterstitialClosedEarlyIsSkippedAndRewardedSkipStillRewards) {
    AdWorld w;
    // Two recorders keep the callbacks of the two ads apart, so each list can be compared whole.
    Calls interstitial, rewarded;
    w.ads->ShowInterstitial(interstitial.Watched(), interstitial.Named("fail"), interstitial.Named("completion"),
                            "next_level");
    w.Wait(3);  // past the close button's delay, before the end
    ASSERT_TRUE(w.sdk->CanClose());
    w.sdk->Close();
    EXPECT_EQ(interstitial.seen, (Strings{"success(false)", "completion"}));
    EXPECT_EQ(w.activities.back(), "interstitial next_level skipped");

    w.ads->ShowRewardedVideo(rewarded.Named("success"), rewarded.Named("fail"), rewarded.Named("completion"), "get_soft");
    w.Wait(3);
    EXPECT_FALSE(w.sdk->CanClose()) << "a rewarded video closes only at its end";
    // A network may still report a skipped rewarded video: the reward is granted all the same.
    w.adapter->OnAdFinish(w.adapter->RewardedVideoPlacement(), Game::AdShowResult::Skipped);
    EXPECT_EQ(rewarded.seen, (Strings{"success", "completion"}));
}

TEST(Advertisement, AdsBoughtBypassesInterstitialsOnlyAndPersists) {
    {
        // This half checks only what the purchase writes. The second world gets the same key and
        // value through its setup callback, so the halves are joined by "adsBought" being 1 and by
        // nothing else.
        AdWorld first;
        first.ads->SwitchOffAdvertisement();
        EXPECT_EQ(first.prefs->GetInt("adsBought", 0), 1);
    }

    AdWorld w([&](AdWorld& world) { world.prefs->SetInt("adsBought", 1); });
    EXPECT_FALSE(w.ads->IsAdvertisementEnabled());
    Calls calls;
    w.ads->ShowInterstitial(calls.Watched(), calls.Named("fail"), calls.Named("completion"), "next_level");
    // A bypassed interstitial looks watched to the caller: success comes with true, then
    // completion, without any Wait.
    EXPECT_EQ(calls.seen, (Strings{"success(true)", "completion"}));
    EXPECT_TRUE(w.analytics.empty());
    EXPECT_FALSE(w.sdk->IsShowing());

    w.ads->ShowRewardedVideo(calls.Named("reward"), nullptr, nullptr, "get_soft");
    EXPECT_TRUE(w.sdk->IsShowing());
    // One entry proves two things: the bypassed interstitial sent no event, and the rewarded
    // request did go out. The started event is absent because no time has passed since the
    // request.
    EXPECT_EQ(w.analytics, (Strings{AVAILABLE + "rewarded get_soft success true"}));
}

TEST(Advertisement, DebugSwitchBypassesBothKindsAndGrantsTheRewardAtOnce) {
    AdWorld w;
    w.ads->SetAdsDisabled(true);
    Calls calls;
    w.ads->ShowInterstitial(calls.Watched(), nullptr, calls.Named("completion"), "next_level");
    w.ads->ShowRewardedVideo(calls.Named("reward"), nullptr, calls.Named("completion"), "receive_extra_keys");
    // Both requests share one recorder and no time passes between them, so this also proves that
    // the first is fully answered before the second begins.
    EXPECT_EQ(calls.seen, (Strings{"success(true)", "completion", "reward", "completion"}));
    EXPECT_TRUE(w.analytics.empty());
    EXPECT_FALSE(w.sdk->IsShowing());
    EXPECT_EQ(w.activities, (Strings{"interstitial next_level bypassed", "rewarded receive_extra_keys bypassed"}));
}

// One way for an interstitial not to be shown: either no ad is ready, or one is ready and fails
// while playing.
struct NotShownCase {
    const char* name;
    bool ready;
    float failureRate;
    Strings seen;  // the callbacks in order
    // The result word expected in the availability event, which tells whether an ad was ready and
    // not whether it played well. That is why the failing ad still has "success" here.
    const char* result;
};

class AdNotShown : public ::testing::TestWithParam<NotShownCase> {};

TEST_P(AdNotShown, CallsBackInTheNetworksOrder) {
    const NotShownCase& c = GetParam();
    AdWorld w([&](AdWorld& world) {
        world.sdk->SetReady(c.ready);
        world.sdk->SetFailureRate(c.failureRate);
        // This is what turns the last word of the availability event to false; the other tests
        // expect true there.
        world.network.SetOverride(false);
    });
    Calls calls;
    w.ads->ShowInterstitial(calls.Watched(), calls.Named("fail"), calls.Named("completion"), "next_level");
    w.Wait(1);
    EXPECT_EQ(calls.seen, c.seen);
    EXPECT_EQ(w.analytics.front(), AVAILABLE + "interstitial next_level " + c.result + " false");
    EXPECT_EQ(w.activities.back(), "interstitial next_level failed");
    // The comparison works both ways: the error must be logged when no ad is ready and must be
    // absent when a ready ad fails later.
    EXPECT_EQ(w.log.Contains(Engine::LogLevel::Error, "[Advertisement] Can't show interstitial ad"), !c.ready);
    EXPECT_FALSE(w.sdk->IsShowing());
}

// The two cases differ in order on purpose. Without a ready ad completion comes before fail, while
// a failure during play gives fail first and then completion. The case name becomes part of the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNotShown,
    ::testing::Values(NotShownCase{"NotReady", false, 0, {"completion", "fail"}, "not_available"},
                      NotShownCase{"FailsWhilePlaying", true, 1, {"fail", "completion"}, "success"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Advertisement, FinishedReportForAnotherPlacementCallsNothing) {
    AdWorld w;
    Calls calls;
    // Sends each of the three results for a placement that nobody asked for, while a real request
    // is still waiting.
    auto unknownReports = [&] {
        for (auto result : {Game::AdShowResult::Finished, Game::AdShowResult::Skipped, Game::AdShowResult::Failed})
            w.adapter->OnAdFinish("banner", result);
    };
    w.ads->ShowInterstitial(calls.Watched(), calls.Named("fail"), calls.Named("completion"), "next_level");
    unknownReports();
    EXPECT_TRUE(calls.seen.empty());
    w.Wait(6);
    w.sdk->Close();
    // The interstitial was closed properly and left its own callbacks here. They must go before
    // the rewarded half, or its check for an empty list would fail.
    calls.seen.clear();
    w.ads->ShowRewardedVideo(calls.Named("reward"), calls.Named("fail"), calls.Named("completion"), "get_soft");
    unknownReports();
    EXPECT_TRUE(calls.seen.empty());
}

TEST(Advertisement, GameIdentifierReachesTheNetworkButNeverTheLog) {
    // The settings go in through the ordinary reader with debug lines switched on, so the adapter
    // logs as much as it can while the identifier is set.
    AdWorld w([](AdWorld& world) {
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("test", errors, nullptr);
        Engine::ContentLibrary::ReadSettings(
            Engine::Json{{"_androidKey", "secret-game-id-4411"}, {"_isDebugEnabled", true}}, ctx,
            [&](Engine::SettingsVisitor& v) { world.adapter->Visit(v); });
    });
    Calls calls;
    w.ads->ShowInterstitial(calls.Watched(), nullptr, nullptr, "next_level");
    w.Wait(6);
    w.sdk->Close();
    EXPECT_TRUE(w.sdk->IsInitialized());
    // Shows that debug lines really were written; otherwise the search below could pass on an
    // empty log.
    EXPECT_TRUE(w.log.Contains("[AdNetworkAdapter] Interstitial is ready"));
    // Looks for the beginning of the identifier only, so a line that cuts off its end is caught as
    // well.
    for (const auto& line : w.log.Lines()) EXPECT_EQ(line.text.find("secret-game-id"), std::string::npos) << line.text;
}

}  // namespace
