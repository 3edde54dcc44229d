#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Helpers.h"
#include "game/level/AwayEarningsRun.h"
#include "game/level/LevelData.h"
#include "game/ui/popups/OfflinePanel.h"
#include "platform/SaveStore.h"
#include "platform/WallClock.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;
using orbit::platform::WallClock;

namespace {
constexpr std::int64_t kNoon = 1800000000; // a moment in 2027, UTC seconds
const char* const kSwitchOn = R"({"offline_income_active":true})";
} // namespace

class OfflinePanelTest : public LevelGameTest {
protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        WallClock::StopAt(kNoon);
    }
    void TearDown() override {
        WallClock::Reset();
        LevelGameTest::TearDown();
    }

    OfflinePanel& Panel() const { return *Object("OfflinePanel")->GetComponent<OfflinePanel>(); }
    LocalPublisherServices& Services() const {
        return static_cast<LocalPublisherServices&>(PublisherServices::Instance());
    }
    // What the level earns by itself in `seconds`, as the side run works it out.
    long long Earned(std::int64_t seconds) const {
        return AwayEarningsRun::Compute(*levels->GetCurrentLevelData()->levelTemplate, seconds * 60).amount;
    }
    // The player leaves for `seconds` and comes back.
    void AwayFor(std::int64_t seconds) {
        scene->SendApplicationPause(true);
        WallClock::Advance(seconds);
        scene->SendApplicationPause(false);
    }
    const orbit::platform::AnalyticsEvent* LastEvent(const std::string& name) const {
        const auto& events = Services().analytics().Recorded();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

TEST_F(OfflinePanelTest, ResumingAfterAnHourOffersWhatTheLevelEarnedAndCollectSavesIt) {
    BuildGame(kSwitchOn);
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(60);
    AwayFor(3600);

    ASSERT_TRUE(Shown("OfflinePanelContent"));
    const long long earned = Earned(3600);
    ASSERT_GT(earned, 0);
    EXPECT_EQ(Object("OfflineAmountText")->GetComponent<orbit::Text>()->text,
              Helpers::GetTextFromInt(static_cast<int>(earned)));
    EXPECT_EQ(Object("OfflineTimeText")->GetComponent<orbit::Text>()->text, "1 h 00 min");

    const int before = CurrencyManager::CurrentCurrency();
    ASSERT_TRUE(Tap("OfflineCollectButton"));
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), before + earned);
    EXPECT_EQ(StoredSettings::GetInt(CurrencyManager::CurrencyKey), before + earned); // saved at once
    EXPECT_FALSE(Shown("OfflinePanelContent"));
    const auto* event = LastEvent(OfflinePanel::kAnalyticsEvent);
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->params.size(), 3u);
    EXPECT_EQ(event->params[0].name, "seconds");
    EXPECT_EQ(std::get<std::int64_t>(event->params[0].value), 3600);
    EXPECT_EQ(std::get<std::int64_t>(event->params[1].value), earned);
    EXPECT_EQ(std::get<std::int64_t>(event->params[2].value), 0);
    // Collected once: nothing more comes of a second tap or a late reward.
    Panel().OnDoubleRewarded();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), before + earned);
}

// On a swinging level the side run covers the whole away time: it is played a slice per frame
// while the game goes on, a second time away waits its turn, and the offer opens once both are
// done with what runs in one go give. A run still under way goes down with the scene.
TEST_F(OfflinePanelTest, ASwingingLevelsOfferOpensAfterItsSlicesWithTheAmountOfOneGo) {
    using orbit::platform::SaveStore;
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2); // the default order's level 3
    SaveStore::SetInt(BallSystemController::BallSystemCountKey, 3);
    for (int i = 0; i < 3; ++i) {
        SaveStore::SetRecord("BallStats" + std::to_string(i), R"({"ballLevels":[2,2,1]})");
        SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                             R"({"ballCircleLevel":3,"ballCircleCount":2})");
    }
    BuildGame(kSwitchOn);
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(60);

    AwayFor(180);
    EXPECT_TRUE(Panel().awayEarningsPending());
    EXPECT_FALSE(Shown("OfflinePanelContent"));
    const int money = CurrencyManager::CurrentCurrency();
    Frames(3);
    AwayFor(120);
    int frames = 0;
    for (; Panel().awayEarningsPending() && frames < 100; ++frames) {
        const int frame = orbit::Time::frameCount();
        Frames(1);
        ASSERT_EQ(orbit::Time::frameCount(), frame + 1);
        ASSERT_EQ(orbit::Scene::Current(), scene.get());
    }
    // 180 s: 1800 side frames in the resume's slice, then 900 a frame, 3 of those before the second
    // return; 120 s: 1800 in the frame the first run ends, then 6 frames of 900.
    EXPECT_EQ(frames, 7 + 6);
    EXPECT_GT(CurrencyManager::CurrentCurrency(), money); // the game's own level kept earning
    ASSERT_TRUE(Shown("OfflinePanelContent"));
    EXPECT_EQ(Panel().awaySeconds(), 300);
    EXPECT_EQ(Panel().offeredAmount(), Earned(180) + Earned(120));

    AwayFor(600);
    EXPECT_TRUE(Panel().awayEarningsPending());
}

TEST_F(OfflinePanelTest, TheAwayTimeIsCutIgnoredWhenShortOrBackwardsAndScaled) {
    struct Case {
        const char* name;
        const char* remote;
        std::int64_t away;
        std::int64_t counted; // 0: no offer
        double factor;
    };
    const Case cases[] = {
        {"switched off", "{}", 3600, 0, 1},
        {"under a minute", kSwitchOn, 59, 0, 1},
        {"a minute", kSwitchOn, 60, 60, 1},
        {"the clock went back", kSwitchOn, -600, 0, 1},
        {"cut to the default two hours", kSwitchOn, 5 * 3600, 7200, 1},
        {"cut to a remote maximum", R"({"offline_income_active":true,"offline_max_minutes":10})", 3600, 600,
         1},
        {"a remote factor", R"({"offline_income_active":true,"offline_income_factor":0.5})", 600, 600, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildGame(c.remote);
        ASSERT_TRUE(Tap("PlayButton"));
        AwayFor(c.away);
        EXPECT_EQ(Shown("OfflinePanelContent"), c.counted > 0);
        EXPECT_EQ(Panel().awaySeconds(), c.counted);
        if (c.counted > 0) {
            EXPECT_EQ(Panel().offeredAmount(),
                      std::llround(static_cast<double>(Earned(c.counted)) * c.factor));
        }
    }
}

TEST_F(OfflinePanelTest, WithTheSwitchOffNoMomentIsStored) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    locator->gameManager->SaveGameState();
    scene->SendApplicationPause(true);
    EXPECT_FALSE(StoredSettings::HasKey(GameManager::kLastSaveTimeKey));
}

TEST_F(OfflinePanelTest, TheSceneStartOffersTheTimeSinceTheLastSaveOfTheRunBefore) {
    StoredSettings::SetLong(GameManager::kLastSaveTimeKey, kNoon - 1800);
    BuildGame(kSwitchOn);
    EXPECT_TRUE(Shown("OfflinePanelContent"));
    EXPECT_EQ(Panel().awaySeconds(), 1800);
    // Every save of this run stores its own moment.
    WallClock::Advance(30);
    locator->gameManager->SaveGameState();
    EXPECT_EQ(StoredSettings::GetLong(GameManager::kLastSaveTimeKey), kNoon + 30);
}

TEST_F(OfflinePanelTest, TheDoubleControlFollowsTheAdvertOutcome) {
    struct Case {
        const char* ads;
        bool shown;        // the control is offered
        int factor;        // what a tap credits: 0 nothing (the offer stays)
        const char* event; // the rewarded event sent
        const char* config = kSwitchOn;
    };
    const Case cases[] = {
        {"finish", true, 2, "offline_income_rw_watched"},
        {"skip", true, 0, "offline_income_rw_failed"},
        {"none", false, 0, nullptr},
        // The operator can leave the away pay without its advert.
        {"finish", false, 0, nullptr, R"({"offline_income_active":true,"offline_double_active":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ads) + " " + c.config);
        TearDown();
        SetUp();
        BuildGame(c.config);
        Services().SetAdsMode(c.ads);
        Seconds(5); // the advert network initialises
        ASSERT_TRUE(Tap("PlayButton"));
        AwayFor(1200);
        ASSERT_TRUE(Shown("OfflinePanelContent"));
        EXPECT_EQ(Shown("OfflineDoubleButton"), c.shown);
        if (!c.shown) continue;
        const int offer = Panel().offeredAmount();
        const int before = CurrencyManager::CurrentCurrency();
        ASSERT_TRUE(Tap("OfflineDoubleButton"));
        Frames(2); // the advert plays
        EXPECT_EQ(CurrencyManager::CurrentCurrency() - before, c.factor * offer);
        EXPECT_EQ(Shown("OfflinePanelContent"), c.factor == 0);
        EXPECT_NE(LastEvent(c.event), nullptr);
        if (c.factor > 0) {
            const auto* income = LastEvent(OfflinePanel::kAnalyticsEvent);
            ASSERT_NE(income, nullptr);
            EXPECT_EQ(std::get<std::int64_t>(income->params[1].value), 2 * offer);
            EXPECT_EQ(std::get<std::int64_t>(income->params[2].value), 1);
        }
    }
}

// A collect sends coins from the sum on the card to the money label, twice as many when doubled:
// each closes in on the label and is gone once it lands.
TEST_F(OfflinePanelTest, CollectedEarningsFlyAsCoinsToTheMoneyLabel) {
    struct Case {
        const char* control;
        int coins;
    };
    for (const Case& c : {Case{"OfflineCollectButton", OfflinePanel::kCollectCoins},
                          Case{"OfflineDoubleButton", 2 * OfflinePanel::kCollectCoins}}) {
        SCOPED_TRACE(c.control);
        TearDown();
        SetUp();
        BuildGame(kSwitchOn);
        Seconds(5); // the advert network initialises
        ASSERT_TRUE(Tap("PlayButton"));
        AwayFor(1200);
        ASSERT_TRUE(Tap(c.control));
        Frames(2); // a doubling advert plays
        auto shownCoins = [&] {
            int n = 0;
            for (int i = 0; i < 2 * OfflinePanel::kCollectCoins; ++i)
                n += Shown("FlyingCoin" + std::to_string(i));
            return n;
        };
        EXPECT_EQ(shownCoins(), c.coins);
        const auto centre = [&](const char* name) {
            return Object(name)->GetComponent<orbit::RectTransform>()->GetWorldRect().center();
        };
        const float before = (centre("FlyingCoin0") - centre("MoneyText")).Magnitude();
        Frames(20);
        EXPECT_LT((centre("FlyingCoin0") - centre("MoneyText")).Magnitude(), before * 0.8f);
        Seconds(2);
        EXPECT_EQ(shownCoins(), 0);
        EXPECT_NEAR((centre("FlyingCoin0") - centre("MoneyText")).Magnitude(), 0.0f, 1.0f);
    }
}
