// The currency library: changes and their events, decorators, persistence,
// damaged stored values, the manager and the currency content.
#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "libs/currency/ClampCurrencyDecorator.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/currency/CurrencyTypes.h"
#include "libs/currency/IntegerCurrencyDecorator.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace Velmor::Currency;
namespace fs = std::filesystem;
using Mode = IntegerCurrencyDecorator::RoundMode;

namespace {

// Each bound is passed even when its flag is false, so a case can show that a switched-off limit
// is ignored. The two limits are set one after the other and nothing here orders them, so crossed
// limits such as 50 and 10 can be built too.
std::shared_ptr<ClampCurrencyDecorator> Clamp(bool useDown, float down, bool useUp, float up) {
    auto d = std::make_shared<ClampCurrencyDecorator>();
    d->SetDownLimit(useDown, down);
    d->SetUpLimit(useUp, up);
    return d;
}

// Records every event of a currency as "Earned 5", "Updated -5" ...
struct EventLog {
    // The three callbacks append to one vector, so the lines also keep the order between different
    // events. They capture this, so a log must stay at the address where it was built; the fixture
    // holds it by unique_ptr for that.
    explicit EventLog(Currency& c) {
        subs.push_back(c.Spent.Subscribe([this](float v) { lines.push_back("Spent " + Text(v)); }));
        subs.push_back(c.Earned.Subscribe([this](float v) { lines.push_back("Earned " + Text(v)); }));
        subs.push_back(c.Updated.Subscribe([this](float v) { lines.push_back("Updated " + Text(v)); }));
    }
    // std::to_string writes six decimals: 5 gives "5.000000", which is cut to "5." and then to
    // "5". The point stops the cut, so 100 keeps its zeros, and 0.5 becomes "0.5".
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::vector<std::string> lines;
    std::vector<Engine::Subscription> subs;
};

class CurrencyTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so an amount stored by one test is not there in the
    // next. Within a test the store outlives every Start().
    void SetUp() override { _prefs = Engine::PrefsStore::OpenInMemory(); }

    // A fresh copy of the asset, as after a restart, loaded from the store.
    Currency& Start(std::vector<std::shared_ptr<CurrencyDecorator>> decorators = {}, float byDefault = 0,
                    bool persist = true) {
        // This destroys the previous currency, so a reference returned by an earlier Start() must
        // not be used after this line.
        _currency = std::make_unique<Currency>();
        _currency->Configure("Soft", byDefault, persist);
        // Decorators go in before Load(), so the stored amount passes through them as well: with
        // limits 0 to 1e9 a stored -40 loads as 0.
        for (auto& d : decorators) _currency->AddDecorator(d);
        _currency->SetPrefs(_prefs.get());
        // The log subscribes before Load(), because loading raises events too. Tests that look
        // only at a later change clear the lines first.
        _log = std::make_unique<EventLog>(*_currency);
        _currency->Load();
        return *_currency;
    }

    // Members are destroyed in reverse order, so the log and the currency go before the store, to
    // which the currency was given a raw pointer.
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<Currency> _currency;
    std::unique_ptr<EventLog> _log;
};

// Updated carries the change with its sign turned: earning 5 announces -5, spending 4 announces 4.
// A negative argument is dropped and not treated as the opposite change. Without a clamp the
// amount may go below zero: 10 - 25 = -15.
TEST_F(CurrencyTest, ChangesRaiseSpentOrEarnedThenUpdatedWithItsSign) {
    struct Case {
        const char* name;
        float start;
        std::function<void(Currency&)> change;
        float amount;
        std::vector<std::string> events;
    } cases[] = {
        {"earn", 10, [](Currency& c) { c.Earn(5); }, 15, {"Earned 5", "Updated -5"}},
        {"spend", 10, [](Currency& c) { c.Spend(4); }, 6, {"Spent 4", "Updated 4"}},
        {"spend past zero", 10, [](Currency& c) { c.Spend(25); }, -15, {"Spent 25", "Updated 25"}},
        {"earn nothing", 10, [](Currency& c) { c.Earn(0); }, 10, {}},
        {"set the same amount", 10, [](Currency& c) { c.Set(10.000001f); }, 10, {}},
        {"earn a negative amount", 10, [](Currency& c) { c.Earn(-3); }, 10, {}},
        {"spend a negative amount", 10, [](Currency& c) { c.Spend(-3); }, 10, {}},
    };
    // In the "same amount" case 10.000001f is the float next above 10. EXPECT_FLOAT_EQ accepts
    // both values, so it is the empty event list that shows the tiny change was ignored.
    for (const auto& c : cases) {
        _prefs->SetFloat("Currency_Soft", c.start);
        Currency& currency = Start();
        // Loading the stored 10 over the initial 0 has already raised Earned 10 and Updated -10,
        // which do not belong to the change under test.
        _log->lines.clear();
        c.change(currency);
        EXPECT_FLOAT_EQ(currency.Amount(), c.amount) << c.name;
        EXPECT_EQ(_log->lines, c.events) << c.name;
        // The store is checked for the refused changes as well: it must still hold the start
        // value.
        EXPECT_FLOAT_EQ(_prefs->GetFloat("Currency_Soft"), c.amount) << c.name;
    }
}

// What a listener hears (the trace, the screens) is already stored: a process
// killed right after an announcement keeps the amount it announced.
TEST_F(CurrencyTest, EveryEventFindsTheNewAmountAlreadyStored) {
    struct Case {
        const char* name;
        std::function<void(Currency&)> change;
        float amount;
    } cases[] = {
        {"earn", [](Currency& c) { c.Earn(5); }, 15},
        {"spend", [](Currency& c) { c.Spend(4); }, 6},
        {"set", [](Currency& c) { c.Set(42); }, 42},
    };
    for (const auto& c : cases) {
        _prefs->SetFloat("Currency_Soft", 10);
        Currency& currency = Start();
        std::vector<float> stored;
        // Reads the store at the moment of the call and ignores the event's own value. One
        // recorder serves all three events, so the vector shows how many were raised.
        auto record = [&](float) { stored.push_back(_prefs->GetFloat("Currency_Soft")); };
        auto a = currency.Spent.Subscribe(record), b = currency.Earned.Subscribe(record),
             u = currency.Updated.Subscribe(record);
        c.change(currency);
        // Two entries are expected, one from Spent or Earned and one from Updated. For the earn
        // case that is 15 and 15; saving after the events would leave a 10 here.
        EXPECT_EQ(stored, (std::vector<float>{c.amount, c.amount})) << c.name;
    }
}

TEST_F(CurrencyTest, NegativeEarnOrSpendOnlyWarns) {
    Engine::LogCapture log;
    Currency& c = Start();
    c.Earn(-1);
    c.Spend(-1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Currency] Currency 'Soft' log warning: Trying to earn negative amount"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Trying to spend negative amount"));
    // The missing key shows that neither the refused changes nor the start itself, with an empty
    // store and a default of 0, wrote anything.
    EXPECT_FALSE(_prefs->HasKey("Currency_Soft"));
}

// A NaN or an infinity never enters: saved, it would be read back as damage
// and the next start would reset the coins to the default.
TEST_F(CurrencyTest, AnAmountThatIsNotAFiniteNumberIsRefusedWhereItEnters) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Earning this amount on top of itself overflows to infinity. The argument is finite, so
    // checking the argument alone would miss the case; the sum has to be checked too.
    const float big = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        float start;
        std::function<void(Currency&)> change;
        bool limited = false;  // under the coins' limits, which would clamp an infinity into a fortune
    } cases[] = {
        {"earn NaN", 10, [=](Currency& c) { c.Earn(nan); }},
        {"spend NaN", 10, [=](Currency& c) { c.Spend(nan); }},
        {"set NaN", 10, [=](Currency& c) { c.Set(nan); }},
        {"earn infinity", 10, [=](Currency& c) { c.Earn(inf); }},
        {"earn infinity under an upper limit", 10, [=](Currency& c) { c.Earn(inf); }, true},
        {"set minus infinity under a lower limit", 10, [=](Currency& c) { c.Set(-inf); }, true},
        {"earn past the float range", big, [=](Currency& c) { c.Earn(big); }},
    };
    for (const auto& c : cases) {
        _prefs->SetFloat("Currency_Soft", c.start);
        std::vector<std::shared_ptr<CurrencyDecorator>> limits;
        // With these limits an infinity that reached the clamp would come out as a valid upper
        // limit, and minus infinity as 0. The limited cases therefore show that the refusal comes
        // before the decorators.
        if (c.limited) limits.push_back(Clamp(true, 0, true, 999999999));
        Currency& currency = Start(limits);
        _log->lines.clear();
        Engine::LogCapture log;
        c.change(currency);
        // The comparison is exact, unlike in the ordinary change test, because a refused change
        // must leave the very same float.
        EXPECT_EQ(currency.Amount(), c.start) << c.name;
        EXPECT_EQ(_prefs->GetFloat("Currency_Soft"), c.start) << c.name;
        EXPECT_TRUE(_log->lines.empty()) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not a finite number")) << c.name;
        // The next start still finds the amount.
        EXPECT_EQ(Start(limits).Amount(), c.start) << c.name;
    }
}

TEST_F(CurrencyTest, ClampAtItsUpperLimitRaisesOnlyTheRest) {
    _prefs->SetFloat("Currency_Soft", 95);
    // 95 + 10 = 105 is clamped to 100, so the events announce the 5 that was really added and not
    // the 10 that was asked for.
    Currency& c = Start({Clamp(true, 0, true, 100)});
    _log->lines.clear();
    c.Earn(10);
    EXPECT_EQ(c.Amount(), 100);
    EXPECT_EQ(_log->lines, (std::vector<std::string>{"Earned 5", "Updated -5"}));
    c.Earn(10);
    // At the limit the second Earn(10) changes nothing, so the log keeps the two lines of the
    // first.
    EXPECT_EQ(_log->lines.size(), 2u);
    // The amount itself counts as enough: 100 of 100 passes and 100.5 does not.
    EXPECT_TRUE(c.IsEnough(100));
    EXPECT_FALSE(c.IsEnough(100.5f));
}

TEST(ClampCurrencyDecorator, LimitsSwitchedOffOrCrossed) {
    constexpr float BIG = std::numeric_limits<float>::max();
    struct Case {
        bool useDown;
        float down;
        bool useUp;
        float up;
        float in, out;
    } cases[] = {
        {true, 0, true, 100, -5, 0},    {true, 0, true, 100, 150, 100}, {true, 0, true, 100, 42, 42},
        {false, 0, true, 100, -5, -5},  {false, 0, true, 100, -BIG, -BIG},
        {true, 0, false, 100, 1e30f, 1e30f}, {true, 0, false, 100, -1, 0},
        // the lower limit above the upper: the lower wins below it, the upper above
        {true, 50, true, 10, 20, 50},   {true, 50, true, 10, 5, 50},    {true, 50, true, 10, 60, 10},
    };
    for (const auto& c : cases) {
        auto d = Clamp(c.useDown, c.down, c.useUp, c.up);
        // A value that no case expects, so a decorator that left the output unwritten would fail
        // the comparison.
        float out = -1234;
        // A clamp corrects the amount and still returns true, even when the limits are crossed.
        // Returning false is the veto, which would drop the change.
        EXPECT_TRUE(d->TrySet(c.in, out));
        EXPECT_EQ(out, c.out) << c.down << ".." << c.up << " of " << c.in;
    }
}

TEST(IntegerCurrencyDecorator, EveryRoundModeWithItsHalves) {
    struct Case {
        Mode mode;
        float in, out;
    } cases[] = {
        {Mode::Round, 2.5f, 2},    {Mode::Round, 3.5f, 4},    {Mode::Round, -2.5f, -2}, {Mode::Round, -3.5f, -4},
        {Mode::Round, 2.4f, 2},    {Mode::Round, 2.6f, 3},    {Mode::Round, 0.5f, 0},   {Mode::Round, -0.6f, -1},
        {Mode::Cut, 2.7f, 2},      {Mode::Cut, -2.7f, -2},    {Mode::Cut, 2.5f, 2},
        {Mode::ToLower, -2.3f, -3}, {Mode::ToLower, 2.7f, 2}, {Mode::ToLower, 2.5f, 2},
        {Mode::ToUpper, 2.3f, 3},  {Mode::ToUpper, -2.7f, -2}, {Mode::ToUpper, -2.5f, -2},
    };
    for (const auto& c : cases) {
        IntegerCurrencyDecorator d;
        d.SetRoundMode(c.mode);
        float out = 0;
        EXPECT_TRUE(d.TrySet(c.in, out));
        EXPECT_EQ(out, c.out) << static_cast<int>(c.mode) << " of " << c.in;
    }
}

// A decorator that refuses amounts above a bound, to check the veto.
class Veto final : public CurrencyDecorator {
    WY_ASSET(Veto)

public:
    bool TrySet(float newAmount, float& decorated) override {
        // The output is filled even when the amount is refused, so the test shows that the false
        // result alone keeps 60 out of the currency.
        decorated = newAmount;
        return newAmount <= 50;
    }
};

TEST_F(CurrencyTest, DecoratorsApplyInOrderAndAVetoChangesNothing) {
    auto round = std::make_shared<IntegerCurrencyDecorator>();
    // Rounded first, then clamped: 7.6 -> 8 -> 7.3; clamped first it would be 7.
    Currency& c = Start({round, Clamp(true, 0, true, 7.3f)});
    c.Set(7.6f);
    EXPECT_FLOAT_EQ(c.Amount(), 7.3f);
    // Persistence is off because the first half has just stored 7.3. With it on, this currency
    // would load that amount and not its default of 10.
    Currency& vetoed = Start({std::make_shared<Veto>()}, 10, /*persist*/ false);
    _log->lines.clear();
    vetoed.Set(60);
    EXPECT_EQ(vetoed.Amount(), 10);
    EXPECT_TRUE(_log->lines.empty());
}

TEST_F(CurrencyTest, StoredAmountSurvivesARestartAndLoadsThroughSet) {
    Currency& first = Start({}, 0);
    EXPECT_TRUE(_log->lines.empty());  // 0 stored or not: nothing happens
    // No save is called here: the next Start() finds the 30 only because the change itself stored
    // it.
    first.Earn(30);
    Currency& second = Start({}, 0);
    EXPECT_EQ(second.Amount(), 30);
    // Loading goes from 0 to the stored amount like any other change, so a listener subscribed
    // before Load() hears the 30 as earned. Below, a stored -4 is heard as 4 spent.
    EXPECT_EQ(_log->lines, (std::vector<std::string>{"Earned 30", "Updated -30"}));
    _prefs->SetFloat("Currency_Soft", -4);
    Start({}, 0);
    EXPECT_EQ(_log->lines, (std::vector<std::string>{"Spent 4", "Updated 4"}));
}

TEST_F(CurrencyTest, WithoutPersistenceEveryStartIsTheDefaultAndNothingIsWritten) {
    // The 70 differs from the default of 12, so reading the store by mistake would show in the
    // amount, and writing to it would show in the check after Earn.
    _prefs->SetFloat("Currency_Soft", 70);
    Currency& c = Start({}, 12, /*persist*/ false);
    EXPECT_EQ(c.Amount(), 12);
    c.Earn(3);
    EXPECT_EQ(_prefs->GetFloat("Currency_Soft"), 70);
    EXPECT_EQ(Start({}, 12, false).Amount(), 12);
}

// Two outcomes are told apart. A value that is no finite number gives the default of 7, while a
// finite one outside the limits is clamped: -40 to 0 and 3e20 to 1e9.
TEST_F(CurrencyTest, DamagedStoredValueStartsAtDefaultOrClampedWithOneWarning) {
    struct Case {
        const char* name;
        std::function<void(Engine::PrefsStore&)> store;
        float amount;
    } cases[] = {
        {"text", [](auto& p) { p.SetString("Currency_Soft", "lots"); }, 7},
        {"NaN", [](auto& p) { p.SetFloat("Currency_Soft", std::nanf("")); }, 7},
        {"infinite", [](auto& p) { p.SetFloat("Currency_Soft", INFINITY); }, 7},
        {"negative", [](auto& p) { p.SetFloat("Currency_Soft", -40); }, 0},
        {"huge", [](auto& p) { p.SetFloat("Currency_Soft", 3e20f); }, 1e9f},
    };
    for (const auto& c : cases) {
        _prefs->DeleteAll();
        // Two neighbouring keys, one with the same prefix, show that the repair touches nothing
        // but the damaged key.
        _prefs->SetFloat("Currency_Keys", 2);
        _prefs->SetString("current_skin", "jeep");
        c.store(*_prefs);
        Engine::LogCapture log;
        Currency& currency = Start({Clamp(true, 0, true, 1e9f)}, 7);
        EXPECT_EQ(currency.Amount(), c.amount) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "'Currency_Soft'")) << c.name;
        // The fallback of -1 is no case's amount, so a key that was removed and not written back
        // would fail here.
        EXPECT_EQ(_prefs->GetFloat("Currency_Soft", -1), c.amount) << c.name << ": written back";
        EXPECT_EQ(_prefs->GetFloat("Currency_Keys"), 2) << c.name;
        EXPECT_EQ(_prefs->GetString("current_skin"), "jeep") << c.name;
        Engine::LogCapture again;
        // The second start reads the repaired value, so it has nothing left to warn about.
        Start({Clamp(true, 0, true, 1e9f)}, 7);
        EXPECT_EQ(again.Count(Engine::LogLevel::Warning), 0) << c.name << ": repaired";
    }
}

TEST_F(CurrencyTest, ToStringUsesAPointAndNoGroups) {
    // 1234567.5 is exact in a float, so the expected text is not blurred by rounding. It is also
    // long enough to show group separators or an exponent if either were used.
    _prefs->SetFloat("Currency_Soft", 1234567.5f);
    EXPECT_EQ(Start().ToString(), "1234567.5");
    EXPECT_EQ(Start({}, 0, false).ToString(), "0");
}

// The manager in a scene, over currencies written as content.
class CurrencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist before Write(), because an ofstream does not create missing
        // directories and would write nothing.
        fs::create_directories(_root / "economy");
        RegisterCurrencyTypes(_registry);
        _prefs = Engine::PrefsStore::OpenInMemory();
        _library = std::make_unique<Engine::ContentLibrary>(_root, _registry);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load() reads it.
    void Write(const std::string& file, const std::string& json) { std::ofstream(_root / file) << json; }
    std::shared_ptr<Currency> Load(const std::string& file, Engine::ContentErrors& errors) {
        return _library->LoadAsset<Currency>(file, errors);
    }

    CurrencyManager& AddManager(const std::vector<std::string>& files) {
        auto& e = _scene.CreateEntity("Currencies");
        // The entity stays inactive until the currencies are set, so the manager does not become
        // active with an empty list.
        e.SetActive(false);
        auto& manager = e.AddComponent<CurrencyManager>();
        std::vector<Engine::AssetRef<Currency>> refs;
        Engine::ContentErrors errors;
        for (auto& f : files) refs.emplace_back(Load(f, errors));
        // An ASSERT would not compile here, since it returns from the function without a value and
        // this one returns a reference.
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        manager.SetCurrencies(refs);
        e.SetActive(true);
        return manager;
    }

    WyTest::TestFolder _folder{"wy-currency"};
    // Initialised from _folder, so it must stay declared after it. The scene comes last and is
    // therefore destroyed first, before the store bound to its container.
    const fs::path _root = _folder.Path();
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<Engine::ContentLibrary> _library;
    Engine::Scene _scene;
};

TEST_F(CurrencyManagerTest, FindsLoadedCurrenciesByTypeSkippingEmptyAndRepeatedTypes) {
    Write("economy/soft.json", R"({"asset": "Currency", "_type": "Soft", "_defaultAmount": 5,
        "_decorators": [{"asset": "IntegerCurrencyDecorator", "_roundMode": "Cut"}]})");
    Write("economy/keys.json", R"({"asset": "Currency", "_type": "Keys"})");
    Write("economy/soft2.json", R"({"asset": "Currency", "_type": "Soft"})");
    _scene.GetContainer().Bind(*_prefs);
    // The stored 9.9 wins over the default of 5 and is then cut to 9 by the decorator, so the
    // amount checks both the load and the rounding.
    _prefs->SetFloat("Currency_Soft", 9.9f);
    Engine::LogCapture log;
    CurrencyManager& m = AddManager({"economy/soft.json", "economy/soft2.json", "economy/keys.json"});
    ASSERT_NE(m.GetCurrency("Soft"), nullptr);
    EXPECT_EQ(m.GetCurrency("Soft")->Amount(), 9);  // decorated at load
    // Both files have the type Soft; the path shows that the one listed first was kept.
    EXPECT_EQ(m.GetCurrency("Soft")->AssetPath(), "economy/soft.json");
    auto all = m.GetAvailableCurrencies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Type(), "Keys");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[CurrencyManager] Multiply instances of 'Soft'. Just pass this one"));
    EXPECT_EQ(m.GetCurrency("Gems"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[CurrencyManager] Currency of type 'Gems' not found."));
}

TEST_F(CurrencyManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysInCharge) {
    Write("economy/keys.json", R"({"asset": "Currency", "_type": "Keys"})");
    CurrencyManager& first = AddManager({"economy/keys.json"});
    Engine::LogCapture log;
    AddManager({"economy/keys.json"});
    // Lets the scene run a step after the second manager appeared, so the check below is made once
    // its removal has had time to happen.
    _scene.Advance(0.05f);
    EXPECT_EQ(CurrencyManager::Instance(), &first);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Instance already exist! This one will be destroyed"));
}

TEST_F(CurrencyManagerTest, BadCurrencyContentIsALocatedError) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    } cases[] = {
        {R"({"asset": "Currency", "_type": "Soft", "_decorators": [{"asset": "ClampCurrencyDecorator", "_downLimit": 10, "_upLimit": 5}]})",
         "/_decorators/0/_downLimit", "above the upper limit"},
        {R"({"asset": "Currency", "_type": "Soft", "_decorators": [{"asset": "Currency"}]})", "/_decorators/0/asset",
         "expected a currency decorator"},
        {R"({"asset": "Currency", "_type": "Soft", "_decorators": [{"asset": "IntegerCurrencyDecorator", "_roundMode": "Up"}]})",
         "/_decorators/0/_roundMode", "expected one of Round, Cut, ToLower, ToUpper"},
        {R"({"asset": "Currency", "_type": ""})", "/_type", "empty"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case has a file name of its own, so the error's file can be matched to the case
        // that caused it.
        const std::string file = "economy/bad" + std::to_string(n++) + ".json";
        Write(file, c.json);
        Engine::ContentErrors errors;
        EXPECT_EQ(Load(file, errors), nullptr) << c.json;
        // An ASSERT, because items[0] is read next and must exist.
        ASSERT_FALSE(errors.Empty()) << c.json;
        EXPECT_EQ(errors.items[0].file, file);
        // The path leads to the faulty value inside the file, with list positions counted from 0.
        // For crossed limits it names the lower one.
        EXPECT_EQ(errors.items[0].path, c.path) << errors.ToString();
        EXPECT_NE(errors.items[0].message.find(c.message), std::string::npos) << errors.ToString();
    }
}

}  // namespace
