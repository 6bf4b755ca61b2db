// The skin store on the real screens: prices by the number of cars owned, the
// random purchase and its highlight, refusals, and the pages' carousel.
#include "StoreWorld.h"
#include "tests/engine/prefs/PrefsTestDir.h"

#include "engine/log/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/random/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "game/economy/EconomyManager.h"
#include "game/store/UIPagesPoints.h"

#include <algorithm>
#include <set>

namespace StoreTest {
namespace {

// One suite name for the tests whose prefs need no file that is read back. Tests that look at the
// saved file use StoreOnDisk below, which replaces OpenPrefs.
class Store : public StoreWorld {};

// The carousel settles 0.5 s after the finger lifts, in 0.1 s.
constexpr float SETTLE = 0.5f + 0.1f + 0.1f;

// The cases build on one another: the garage is never reset, so each row adds one car to those
// already owned and the rows must stay in order of the count.
TEST_F(Store, ThePriceGrowsWithEveryCarOwned) {
    Engine::LogCapture log(false);
    // A fatal failure inside a helper only returns from that helper. The macro ends the test too,
    // so that nothing below runs on a world that was half built.
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    // The garage's curve: 100 × 1.5^(owned − 1), rounded up.
    struct Case {
        // A null name adds no car: the first row is the garage as Build leaves it, with one car
        // owned. Rounding up shows from the fourth car on: 100 × 1.5^3 = 337.5 gives 338, and 100
        // × 1.5^4 = 506.25 gives 507.
        const char* own;
        int owned, price;
    } cases[] = {{nullptr, 1, 100}, {"racer", 2, 150}, {"truck", 3, 225}, {"van", 4, 338}, {"dozer", 5, 507}, {"buggy", 6, 760}};
    for (const Case& c : cases) {
        if (c.own) Own(c.own);
        // Own goes round the store's own purchase, so the button is told to work out its price
        // again before it is read.
        store->UpdateRandomButton();
        EXPECT_EQ(OwnedCount(), c.owned);
        EXPECT_EQ(store->Price(), c.price) << c.owned << " owned";
        // The label is compared whole, with its coin sprite and line break, so a change to the
        // caption's markup has to be made here as well.
        EXPECT_EQ(root->FindChild("UI/StoreView/RandomButton/Price")->GetComponent<Engine::Label>()->Text(),
                  "<size=150%><sprite=0></size>\n" + std::to_string(c.price));
    }
}

TEST_F(Store, TabsOpenTheirPagesRandomCarShowsWhenItIsOutOfReachAndTilesGoByCarNumber) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(50));
    ShowStoreOnly();
    // Looks the tab up and reads its colour at the moment of the call, so the same helper serves
    // before and after a switch.
    auto caption = [&](const char* tab) { return root->FindChild(std::string("UI/StoreView/PageTabs/") + tab)->GetComponent<Engine::Label>()->Color(); };
    ASSERT_TRUE(ui->Click("HeavyTab"));
    Advance(SETTLE);
    EXPECT_EQ(store->CurrentPageIndex(), 1);
    // Positions run from 0 to 1 over the pages. With two pages, 1.0 is the second page and 0.0 the
    // first.
    EXPECT_NEAR(snapping->NormalizePosition(), 1.0f, 1e-3f) << "the carousel glides to the tab's page";
    EXPECT_EQ(caption("HeavyTab"), Engine::Rgba(1, 1, 1, 1)) << "the open page's tab is lit";
    EXPECT_NE(caption("StreetTab"), Engine::Rgba(1, 1, 1, 1));
    ASSERT_TRUE(ui->Click("StreetTab"));
    Advance(SETTLE);
    EXPECT_EQ(store->CurrentPageIndex(), 0);

    // 50 coins of 100: the button is there, but does not look like the one that buys.
    auto* image = root->FindChild("UI/StoreView/RandomButton")->GetComponent<Engine::UIImage>();
    // Shown and affordable are separate states: with one car owned the price is 100, so 50 coins
    // leave the button visible but out of reach.
    EXPECT_TRUE(store->IsRandomButtonShown());
    EXPECT_FALSE(store->IsRandomAffordable());
    // Kept by value, because the same image is read again after the coins arrive.
    const Engine::Rgba outOfReach = image->Color();
    // 50 + 50 = 100 is exactly the price, and that must be enough. No time is advanced before the
    // checks, so the button has to follow the balance without waiting for a frame.
    soft->Earn(50);
    EXPECT_TRUE(store->IsRandomAffordable());
    EXPECT_NE(image->Color(), outOfReach) << "the coins earned light it up at once";
    EXPECT_GT(image->Color().r, outOfReach.r + 0.3f) << "its own orange";

    // Both pages and the garage's arrows go by car number.
    for (int page = 0; page < 2; ++page) {
        std::vector<int> numbers;
        for (const auto& tile : Page(page).Represents()) numbers.push_back(tile->GetSkin()->NumId());
        // An empty range counts as sorted, so without this line a page that lost its tiles would
        // pass the check below.
        ASSERT_FALSE(numbers.empty());
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "page " << page;
    }
}

// A curve that prices past what coins can pay (a factor of 1000 from the
// fourth car, a negative start for every car) sells nothing and takes nothing.
TEST_F(Store, ACarWithNoPriceCoinsCanPayIsNeverBought) {
    // The first row has one car owned, so the price would be −100 × 1.5^0 = −100. The second owns
    // four: 100 × 1000^3 = 10^11, far above the largest 32-bit int. The cars of a row stay owned
    // for the rows after it.
    struct Case {
        const char* name;
        float start, mult;
        std::vector<const char*> owned;
    } cases[] = {
        {"a negative start", -100, 1.5f, {}},
        {"a factor of 1000 past the int range", 100, 1000, {"racer", "truck", "van"}},
    };
    Engine::LogCapture log(false);
    // A million coins, so that a lack of money cannot be the reason why nothing is sold.
    ASSERT_NO_FATAL_FAILURE(Build(1000000));
    ShowStoreOnly();
    auto* economy = root->GetComponentInChildren<Game::EconomyManager>(true);
    ASSERT_NE(economy, nullptr);
    for (const Case& c : cases) {
        // Cleared for each row; otherwise the error logged for the first curve would satisfy the
        // check for the second.
        log.Clear();
        for (const char* id : c.owned) Own(id);
        economy->SetPriceCurve(Game::EconomyManager::StoreContext::Garage, c.start, c.mult);
        store->UpdateRandomButton();
        // No price is an empty optional, which differs from a price of 0: a car at 0 could be had
        // for nothing.
        EXPECT_EQ(store->Price(), std::nullopt) << c.name;
        // Counted after the row's own cars are added, so the later comparison sees just what the
        // tap did.
        const int owned = OwnedCount();
        ui->Tap(Middle("UI/StoreView/RandomButton"));
        // Long enough for a highlight to run if a purchase had wrongly begun, so a late change
        // would show as well.
        Advance(2.0f);
        EXPECT_EQ(OwnedCount(), owned) << c.name;
        EXPECT_FLOAT_EQ(soft->Amount(), 1000000.0f) << c.name;
        EXPECT_FALSE(store->IsPurchasing()) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No price for the next car")) << c.name;
    }
}

TEST_F(Store, TooFewCoinsBuyNothingButSayWhy) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(140));
    ShowStoreOnly();
    Own("racer");  // two owned: the next costs 150
    // The whole list is kept, since a refusal must leave the same cars locked and not merely the
    // same number.
    const auto lockedBefore = LockedOn(0);
    int refused = 0;
    // The checks inside the handler run only when the event fires, so the counter is what proves
    // that it fired, and that one tap refuses once.
    auto sub = store->PurchaseRefused.Subscribe([&](int price, float coins) {
        ++refused;
        EXPECT_EQ(price, 150);
        EXPECT_FLOAT_EQ(coins, 140);
    });
    ui->Tap(Middle("UI/StoreView/RandomButton"));
    Advance(1.0f);
    EXPECT_EQ(refused, 1);
    EXPECT_FLOAT_EQ(soft->Amount(), 140);
    EXPECT_EQ(LockedOn(0), lockedBefore);
    // The message names the shortfall, not the price: 150 − 140 = 10.
    EXPECT_NE(store->Message().find("10 more"), std::string::npos) << store->Message();
    EXPECT_TRUE(root->FindChild("UI/StoreView/StoreMessage")->ActiveSelf());
    // The message still stands 1 s after the tap and is gone by 3 s.
    Advance(2.0f);
    EXPECT_FALSE(root->FindChild("UI/StoreView/StoreMessage")->ActiveSelf()) << "the message goes after a while";

    // Brings the balance to exactly 150, the price of the third car. An exact match buys and
    // leaves 0.
    soft->Earn(10);
    ui->Tap(Middle("UI/StoreView/RandomButton"));
    Advance(2.0f);
    EXPECT_FLOAT_EQ(soft->Amount(), 0);
    // The car is drawn at random, so the test can tell how many are locked but not which one went.
    EXPECT_EQ(LockedOn(0).size(), lockedBefore.size() - 1);
}

TEST_F(Store, TheHighlightVisitsTheOtherLockedTilesThenLandsOnTheWonOne) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(100000));
    ShowStoreOnly();
    std::vector<std::string> highlights;
    std::vector<std::string> bought;
    // Both events record ids in order of arrival. The last highlight can then be held against the
    // car that was bought, whichever one the draw picked.
    auto h = store->Highlighted.Subscribe([&](const Velmor::SkinSystem::Skin& s) { highlights.push_back(s.Id()); });
    auto b = store->Purchased.Subscribe([&](const Velmor::SkinSystem::Skin& s, int) { bought.push_back(s.Id()); });
    for (int page = 0; page < 2; ++page) {
        if (page == 1) {
            // The draw is made from the open page, so the second page has to be open before its
            // locked cars can be won.
            store->SwitchNext();
            Advance(0.5f);
        }
        // The locked list is read anew after each purchase and shrinks by one car each time, until
        // the page has none left.
        for (std::vector<std::string> locked = LockedOn(page); !locked.empty(); locked = LockedOn(page)) {
            highlights.clear();
            bought.clear();
            const std::string selectedBefore = garage->Current()->Id();
            store->OnRandomButtonClicked();
            // Read with no time advanced: the car is bought inside the click and the highlight is
            // only shown afterwards. A fatal check is needed here, because a purchase that fails
            // would leave the locked list as it was and the loop would not end.
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_TRUE(std::find(locked.begin(), locked.end(), bought[0]) != locked.end()) << "won a locked car of the page";
            EXPECT_TRUE(garage->FindById(bought[0])->IsAvailable()) << "owned at once";
            // One step every 0.2 s over the others; a second click meanwhile changes nothing.
            const float coins = soft->Amount();
            store->OnRandomButtonClicked();
            EXPECT_EQ(bought.size(), 1u);
            EXPECT_FLOAT_EQ(soft->Amount(), coins);
            if (locked.size() == 1) {
                // The last locked car of the page: no run, it is selected at once.
                EXPECT_EQ(highlights, std::vector<std::string>{bought[0]});
                EXPECT_EQ(garage->Current()->Id(), bought[0]);
            } else {
                EXPECT_EQ(garage->Current()->Id(), selectedBefore) << "nothing is selected before the highlight lands";
                // Stops 0.1 s short of the landing. With four tiles locked that is 0.2 × 3 − 0.1 =
                // 0.5 s, when three steps have been made; the 0.2 s below then brings the fourth,
                // on the won car.
                Advance(0.2f * float(locked.size() - 1) - 0.1f);
                EXPECT_EQ(highlights.size(), locked.size() - 1) << "one step every 0.2 s";
                EXPECT_TRUE(store->IsPurchasing());
            }
            Advance(0.2f);
            ASSERT_EQ(highlights.size(), locked.size()) << "each other locked tile once, then the won one";
            EXPECT_EQ(highlights.back(), bought[0]);
            // The count above equals the number of locked tiles, so equal sets also mean that no
            // tile was visited twice.
            EXPECT_EQ(std::set<std::string>(highlights.begin(), highlights.end()),
                      std::set<std::string>(locked.begin(), locked.end()));
            EXPECT_FALSE(store->IsPurchasing());
            EXPECT_EQ(garage->Current()->Id(), bought[0]) << "the page selects the won car";
            // The page may have no current tile, so the pointer is tested before it is asked
            // whether it is selected.
            EXPECT_TRUE(Page(page).CurrentRepresent() && Page(page).CurrentRepresent()->IsSelected());
        }
        // A page with nothing left to win hides its button; a call anyway costs nothing.
        EXPECT_FALSE(store->IsRandomButtonShown());
        // Hiding the button does not stop a direct call, so the purchase itself has to cope with
        // an empty list of locked cars.
        const float coins = soft->Amount();
        store->OnRandomButtonClicked();
        EXPECT_FLOAT_EQ(soft->Amount(), coins);
    }
}

// The coins a purchase takes and the car it unlocks land together. While the
// purchase is under way the file (what a kill would leave) holds neither; a
// save that fails leaves both as they were, on disk and in the game.
class StoreOnDisk : public StoreWorld {
protected:
    // A real file in place of the world's usual prefs, at the same path that OnDisk opens.
    std::unique_ptr<Engine::PrefsStore> OpenPrefs() override { return Engine::PrefsStore::Open(dir / "prefs.sqlite"); }
    /// The coins and the cars owned as the file holds them, read as a restarted game would.
    std::pair<float, std::set<std::string>> OnDisk() const {
        // Opened a second time instead of going through the game's own store, so it sees what has
        // been committed and not what the game still holds in a pending write.
        auto file = Engine::PrefsStore::OpenReadOnly(dir / "prefs.sqlite");
        std::set<std::string> owned;
        // Goes through every skin of the garage. A skin with no entry reads as an empty string and
        // so counts as not owned.
        for (const auto& skin : garage->GetSkins())
            if (file->GetString(skin->PrefsKey(), "").find("IsAvailable#True") != std::string::npos) owned.insert(skin->Id());
        // The default of −1 keeps a balance that was never saved apart from a saved balance of 0.
        return {file->GetFloat("Currency_Soft", -1), owned};
    }
    PrefsTestDir dir;
};

TEST_F(StoreOnDisk, APurchaseSavesItsCoinsAndItsCarTogetherOrNeither) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(1000));
    ShowStoreOnly();
    // The starting coins must be in the file already, or the comparisons below would start from a
    // missing entry.
    ASSERT_EQ(OnDisk().first, 1000);
    // The order matters for the sums. The saving round buys at 100 and leaves 900 coins and two
    // cars, which is where the failing round begins.
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the save fails" : "the save lands");
        const auto start = OnDisk();
        const int ownedBefore = OwnedCount();
        std::vector<std::pair<float, std::set<std::string>>> midway;
        // The coins are written first: a kill there must find the file as it was.
        auto spent = soft->Spent.Subscribe([&](float) {
            midway.push_back(OnDisk());
            if (failing) prefs->SimulateFailureForTest(true);
        });
        std::vector<std::string> bought;
        auto b = store->Purchased.Subscribe([&](const Velmor::SkinSystem::Skin& s, int) { bought.push_back(s.Id()); });
        store->OnRandomButtonClicked();
        // Switched off before the file is compared and before anything else is saved. In the first
        // round it was never on, and the call changes nothing.
        prefs->SimulateFailureForTest(false);
        // One spending for each purchase. It also shows that giving the coins back is not
        // announced as another spending.
        ASSERT_EQ(midway.size(), 1u);
        EXPECT_EQ(midway[0], start);
        const auto after = OnDisk();
        if (!failing) {
            ASSERT_EQ(bought.size(), 1u);
            // 100 is the price with one car owned, which holds because this round comes first.
            EXPECT_EQ(after.first, start.first - 100);
            auto owned = start.second;
            owned.insert(bought[0]);
            EXPECT_EQ(after.second, owned);
            // Lets the highlight finish. A click during a purchase is ignored, so without this
            // wait the failing round would never reach its spending.
            Advance(2.0f);
            continue;
        }
        EXPECT_EQ(after, start);
        // A purchase that could not be saved is not announced, so listeners hear of no car that
        // was taken back.
        EXPECT_TRUE(bought.empty());
        EXPECT_FLOAT_EQ(soft->Amount(), start.first) << "the coins are given back";
        EXPECT_EQ(OwnedCount(), ownedBefore);
        EXPECT_FALSE(store->IsPurchasing());
        EXPECT_GE(log.Count(Engine::LogLevel::Error), 1);
    }
}

TEST_F(Store, TappingALockedTileShowsItBlackWithoutSelectingIt) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    ui->Tap(Middle("UI/StoreView/Pages/Content/StreetPage/Grid/Tile_racer"));
    Advance(0.1f);
    // The first car stays selected: tapping a locked tile changes what stands in the preview, not
    // what the player drives.
    EXPECT_EQ(garage->Current()->Id(), "jeep");
    ASSERT_NE(preview->Shown(), nullptr);
    EXPECT_EQ(preview->Shown()->Name(), "racer_look");
    auto* body = preview->Shown()->GetComponentInChildren<Engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetColor("_BaseColor"), Engine::Rgba(0, 0, 0, 1)) << "a locked car stands black";

    Own("racer");
    // The car was given to the garage directly, so the store is refilled before the same tile is
    // tapped again.
    store->Refill(nullptr);
    ui->Tap(Middle("UI/StoreView/Pages/Content/StreetPage/Grid/Tile_racer"));
    Advance(0.1f);
    EXPECT_EQ(garage->Current()->Id(), "racer");
    EXPECT_NE(preview->Shown()->GetComponentInChildren<Engine::MeshRenderer>()->GetColor("_BaseColor"), Engine::Rgba(0, 0, 0, 1));
}

TEST_F(Store, AVideoPaysItsCoins) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(10));
    ShowStoreOnly();
    EXPECT_EQ(root->FindChild("UI/StoreView/AddCoinsButton/Coins")->GetComponent<Engine::Label>()->Text(), "+75<sprite=0>");
    // Calls the reward directly, with no video played: 10 + 75 = 85, the amount that the button's
    // label promises.
    store->OnAdWatched();
    EXPECT_FLOAT_EQ(soft->Amount(), 85);
}

TEST_F(Store, TheCarouselFollowsTheLastMovementOfADrag) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    Advance(0.3f);
    auto* points = root->FindChild("UI/StoreView/PagePoints")->GetComponent<Game::UIPagesPoints>();
    ASSERT_EQ(points->PointCount(), 2);
    const Engine::Vec2 mid = Middle("UI/StoreView/Pages");
    struct Case {
        const char* what;
        int fromPage;
        float dx;        // px of the drag, left is negative
        bool stopFirst;  // the finger stops before it lifts
        int page;        // where it settles
    } cases[] = {
        {"a flick left opens the next page", 0, -200, false, 1},
        {"a flick left on the last page stays", 1, -200, false, 1},
        {"a flick right opens the previous page", 1, 200, false, 0},
        {"a flick right on the first page stays", 0, 200, false, 0},
        {"a short flick still turns the page", 0, -30, false, 1},
        {"a drag past the middle that stops goes back", 0, -330, true, 0},
        {"a press too short to drag changes nothing", 0, -6, false, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from a page at rest. Without the wait, the glide of the previous case
        // could still be under way.
        store->OpenPage(c.fromPage);
        Advance(SETTLE);
        ASSERT_EQ(store->CurrentPageIndex(), c.fromPage) << c.what;
        ASSERT_NEAR(snapping->NormalizePosition(), float(c.fromPage), 1e-3f) << c.what << ": the buttons move the view too";
        const Engine::Vec2 to = mid + Engine::Vec2{c.dx, 0};
        if (c.stopFirst) {
            // The finger goes down at the middle, moves in eight steps of 41.25 px to −330 and
            // lifts at the very same point. The last movement is therefore nil, and distance alone
            // does not turn the page.
            ui->ProcessPointer({mid, true, true, false});
            for (int i = 1; i <= 8; ++i) ui->ProcessPointer({mid + (to - mid) * (float(i) / 8), false, true, false});
            ui->ProcessPointer({to, false, false, true});  // lifts where it stopped
        } else {
            ui->Drag(mid, to, 8);  // the last push comes with the release
        }
        // Less than the 0.5 s wait, so the page index must still be the old one, whichever way the
        // drag went.
        Advance(0.3f);
        EXPECT_EQ(store->CurrentPageIndex(), c.fromPage) << c.what << ": it waits before it glides";
        Advance(SETTLE);
        EXPECT_EQ(store->CurrentPageIndex(), c.page) << c.what;
        EXPECT_NEAR(snapping->NormalizePosition(), float(c.page), 1e-3f) << c.what;
        // The row of dots has to agree with the page, including the cases where the page stays.
        EXPECT_EQ(points->CursorPoint(), c.page) << c.what;
    }
}

TEST_F(Store, EveryQuickFlickTurnsOnePageFromWhereTheViewIsHeading) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    Advance(0.3f);
    const Engine::Vec2 mid = Middle("UI/StoreView/Pages");
    const Engine::Vec2 left{-30, 0}, right{30, 0};  // short flicks, each 0.1 s after the last
    struct Case {
        const char* what;
        int fromPage;
        std::vector<Engine::Vec2> flicks;
        int page;
    } cases[] = {
        {"two flicks left: the second goes on from the page the first is heading to", 0, {left, left}, 1},
        {"left then right: back where it began", 0, {left, right}, 0},
        {"two flicks right from the last page", 1, {right, right}, 0},
        {"three flicks left on two pages: the last page", 0, {left, left, left}, 1},
    };
    for (const Case& c : cases) {
        store->OpenPage(c.fromPage);
        Advance(SETTLE);
        ASSERT_EQ(store->CurrentPageIndex(), c.fromPage) << c.what;
        for (const Engine::Vec2& flick : c.flicks) {
            ui->Drag(mid, mid + flick, 4);
            // Shorter than the 0.5 s wait, so the next flick arrives before the last one has
            // settled. A flick is counted from the target page: left then right goes 0 to 1 to 0,
            // and going past either end stays at that end.
            Advance(0.1f);
        }
        Advance(SETTLE);
        EXPECT_EQ(store->CurrentPageIndex(), c.page) << c.what;
        EXPECT_NEAR(snapping->NormalizePosition(), float(c.page), 1e-3f) << c.what;
    }
}

// With two pages, one flick and two flicks left end on the same page. A third page is needed to
// see that each flick counts.
TEST_F(Store, QuickFlicksOnThreePagesTurnOnePageEach) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    ShowStoreOnly();
    // Once inactive, the store's own view cannot take the drags meant for the new carousel.
    root->FindChild("UI/StoreView")->SetActive(false);
    // A carousel of its own, three pages of 300 px, in the top-left corner.
    Engine::Template tpl("three.json", nlohmann::json::parse(R"({"name": "Three", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0], "_sizeDelta": [300, 100]},
        {"type": "UIImage", "_raycastTarget": true}, {"type": "ScrollView", "_content": "Content", "_horizontal": true, "_vertical": false},
        {"type": "ContentSnapping", "_widgetsLen": 3}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0], "_sizeDelta": [900, 100]}]}]})"));
    Engine::ContentErrors errors;
    Engine::Entity* three = content->Instantiate(tpl, scene, root->FindChild("UI"), errors);
    ASSERT_NE(three, nullptr) << errors.ToString();
    auto* carousel = three->GetComponent<Game::ContentSnapping>();
    Advance(0.2f);
    const Engine::Vec2 mid = Middle("UI/Three");
    for (int flicks = 1; flicks <= 3; ++flicks) {
        // Back to the first page and at rest, so that the flicks of one round do not add to those
        // of the next.
        carousel->SetNormalizePosition(0);
        Advance(SETTLE);
        for (int i = 0; i < flicks; ++i) {
            ui->Drag(mid, mid + Engine::Vec2{-30, 0}, 4);
            Advance(0.1f);
        }
        Advance(SETTLE);
        // Three pages sit at 0, 0.5 and 1. One flick gives 0.5, two give 1.0, and a third has
        // nowhere to go: min(3, 2) × 0.5 = 1.0.
        EXPECT_NEAR(carousel->NormalizePosition(), std::min(flicks, 2) * 0.5f, 1e-3f) << flicks << " flicks left from the first page";
    }
}

TEST_F(Store, PagingAwayDuringTheHighlightStillLandsTheWonCarOwnedAndSelected) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build(1000));
    ShowStoreOnly();
    std::string won;
    auto b = store->Purchased.Subscribe([&](const Velmor::SkinSystem::Skin& s, int) { won = s.Id(); });
    ASSERT_TRUE(ui->Click("RandomButton"));
    // The winner is known as soon as the click returns, long before the highlight shows it.
    ASSERT_FALSE(won.empty());
    Advance(0.3f);
    // Needs at least three locked tiles on the page: with three the run lands at 0.4 s, with two
    // it would be over at 0.2 s.
    ASSERT_TRUE(store->IsPurchasing());
    ASSERT_TRUE(ui->Click("StoreNextButton"));
    Advance(2.0f);
    EXPECT_FALSE(store->IsPurchasing());
    EXPECT_EQ(garage->Current()->Id(), won);
    ASSERT_NE(preview->Shown(), nullptr);
    EXPECT_NE(preview->Shown()->GetComponentInChildren<Engine::MeshRenderer>()->GetColor("_BaseColor"), Engine::Rgba(0, 0, 0, 1))
        << "on the stand in its colours";
    ASSERT_TRUE(ui->Click("StorePrevButton"));
    Advance(1.0f);
    // The path names the street page, because the car was won there before the view was paged
    // away.
    auto* tile = root->FindChild("UI/StoreView/Pages/Content/StreetPage/Grid/Tile_" + won)->GetComponent<Game::UIPageSkinRepresent>();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->LooksLocked()) << "the won car is drawn as owned on its page";
    EXPECT_TRUE(tile->IsSelected());

    // Leaving the store during the highlight: the second car won is the one selected.
    const std::string first = won;
    // The handler above is still subscribed and overwrites the won id, which is why the first one
    // was copied.
    ASSERT_TRUE(ui->Click("RandomButton"));
    Advance(0.25f);
    ASSERT_TRUE(store->IsPurchasing());
    ASSERT_NE(won, first);
    // No time is advanced after this, so switching the view off must itself finish the purchase
    // and select the car; no later frame will do it.
    root->FindChild("UI/StoreView")->SetActive(false);
    EXPECT_EQ(garage->Current()->Id(), won);
    EXPECT_TRUE(garage->FindById(won)->IsAvailable());
}

TEST_F(Store, SnapPositionsSplitTheViewEvenly) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    // One position for each page, evenly spaced from 0 to 1.
    EXPECT_EQ(snapping->Values(), (std::vector<float>{0.0f, 1.0f}));
    snapping->SetNormalizePosition(0.5f);
    EXPECT_FLOAT_EQ(snapping->CalculateSnappingVal(), 0.0f) << "a tie goes to the lower page";
    // The argument is a page index. Index 2 does not exist with two pages, so the view's own
    // position decides, and at 0.5 that is the tie again.
    EXPECT_FLOAT_EQ(snapping->CalculateSnappingVal(2), 0.0f) << "beyond the last page: the nearest one";
    // A valid index wins over the position: the view is still at 0.5, yet the second page's value
    // is returned.
    EXPECT_FLOAT_EQ(snapping->CalculateSnappingVal(1), 1.0f);
}

}  // namespace
}  // namespace StoreTest
