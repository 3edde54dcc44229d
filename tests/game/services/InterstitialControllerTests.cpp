/*
 * Checks when interstitials are shown, by moving game time and counting the ShowInterstitial
 * calls. A clock runs during play; passing the maximum shows one by itself, while a trigger needs
 * only the minimum. In per-level mode the clock shows nothing and level boundaries do instead.
 * Rewarded adverts, pop-ups, the time scale and the advert switches each act on that same clock.
 * Counts run on through a test, so later expectations include earlier adverts.
 */
#include <gtest/gtest.h>

#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "support/BoosterTestScene.h"

namespace {

class InterstitialPacing : public BoosterTestScene {
protected:
    void StartLevel(int levelNumber) {
        SetLevelNumber(levelNumber);
        // The frame comes before interActive is set and before the level starts.
        Frames(1); // intervals come from the remote values before the first frame
        remote->interActive = true;
        EventManager::OnLevelStart.Invoke();
    }
    int Shown() const { return CountCalls("ShowInterstitial"); }
};

TEST_F(InterstitialPacing, NewPlayerWaitsTheNewUserIntervalThenTheNormalOnes) {
    StartLevel(1); // money 0 on the first level: a new player
    EXPECT_TRUE(interstitial->showedNewUserInter);
    Seconds(119.5);
    EXPECT_EQ(Shown(), 0);
    Seconds(1);
    EXPECT_EQ(Shown(), 1);
    // The first advert ends the new-player phase, and the limits drop to 30 and 60 s. It came
    // somewhere before the 120.5 s mark, so the clock already holds up to a second here; that is
    // why 59 s more stays below 60 and one further second passes it.
    EXPECT_FALSE(interstitial->showedNewUserInter);
    EXPECT_FLOAT_EQ(interstitial->minTimeInterval, 30.0f);
    EXPECT_FLOAT_EQ(interstitial->maxTimeInterval, 60.0f);
    Seconds(59);
    EXPECT_EQ(Shown(), 1);
    Seconds(1);
    EXPECT_EQ(Shown(), 2);
    // A trigger passes from the minimum on.
    Seconds(29);
    interstitial->TriggerInterstitial(true);
    EXPECT_EQ(Shown(), 2);
    Seconds(1);
    interstitial->TriggerInterstitial(true);
    EXPECT_EQ(Shown(), 3);
    EXPECT_FLOAT_EQ(interstitial->timeInterval(), 0.0f);
}

TEST_F(InterstitialPacing, PlayerWithMoneyOrPastLevelOneIsNoNewUser) {
    Frames(1); // the money loads before the first frame
    // Money alone is enough to end new-player status, even on level 1.
    CurrencyManager::AddCurrency(3000);
    StartLevel(1);
    EXPECT_FALSE(interstitial->showedNewUserInter);
    EXPECT_FLOAT_EQ(interstitial->maxTimeInterval, 60.0f);
}

// How many adverts each step adds in one mode; the test sums them, as Shown() is a running total.
struct ModeCase {
    bool perLevel;
    int shownByClock;   // clock past the maximum during play
    int shownByTrigger; // TriggerInterstitial(true) past the minimum
    int shownByWin;     // level win past the minimum
};
const char* ModeName(const ModeCase& c) {
    return c.perLevel ? "PerLevel" : "ByTheClock";
}
// GoogleTest finds this by its name and prints the mode in failures instead of raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << ModeName(c);
}

class InterstitialModes : public InterstitialPacing, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(InterstitialModes, EachModeShowsOnlyItsOwnInterstitials) {
    const ModeCase c = GetParam();
    StartLevel(2);
    remote->interPerLevelActive = c.perLevel;
    Seconds(61);
    EXPECT_EQ(Shown(), c.shownByClock);
    // From zero, 31 s lies past the minimum of 30 but short of the maximum of 60, so only the
    // trigger can show an advert here. The same holds for the win below.
    interstitial->ResetTime();
    Seconds(31);
    interstitial->TriggerInterstitial(true);
    EXPECT_EQ(Shown(), c.shownByClock + c.shownByTrigger);
    interstitial->ResetTime();
    Seconds(31);
    EventManager::OnLevelWin.Invoke();
    EXPECT_EQ(Shown(), c.shownByClock + c.shownByTrigger + c.shownByWin);
}

// By the clock the totals go 1, 2, 2; per level they go 0, 0, 1. The last argument names the
// cases, and such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothModes, InterstitialModes,
                         ::testing::Values(ModeCase{false, 1, 1, 0}, ModeCase{true, 0, 0, 1}),
                         [](const auto& info) { return std::string(ModeName(info.param)); });

TEST_F(InterstitialPacing, PerLevelModeLetsTheClockRunPastTheMaximum) {
    StartLevel(2);
    remote->interPerLevelActive = true;
    Seconds(90);
    EXPECT_EQ(Shown(), 0);
    EXPECT_GT(interstitial->timeInterval(), 89.0f);
    EventManager::OnPreviousLevel.Invoke();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FLOAT_EQ(interstitial->timeInterval(), 0.0f);
}

TEST_F(InterstitialPacing, SwitchedOffShowsNothingAndNeverResetsTheClock) {
    StartLevel(2);
    // Set after StartLevel, which turns it on.
    remote->interActive = false;
    Seconds(100);
    interstitial->TriggerInterstitial(true);
    EXPECT_EQ(Shown(), 0);
    EXPECT_GT(interstitial->timeInterval(), 99.0f);
}

TEST_F(InterstitialPacing, RewardedAdvertPushesTheClockBackButNotBelowZero) {
    StartLevel(2);
    Seconds(10);
    interstitial->OnRwWatched();
    // A rewarded advert takes 15 s off: 10 - 15 stops at 0, and 20 - 15 leaves 5.
    EXPECT_FLOAT_EQ(interstitial->timeInterval(), 0.0f);
    Seconds(20);
    interstitial->OnRwWatched();
    EXPECT_NEAR(interstitial->timeInterval(), 5.0f, 1e-3);
}

TEST_F(InterstitialPacing, PopUpHoldsTheClockAndBlocksBoundaries) {
    StartLevel(2);
    remote->interPerLevelActive = true;
    Seconds(40);
    interstitial->StopInter();
    Seconds(30);
    EXPECT_NEAR(interstitial->timeInterval(), 40.0f, 1e-2);
    // At 40 s the win is past the minimum and would show an advert in this mode; the pop-up alone
    // holds it back.
    EventManager::OnLevelWin.Invoke();
    EXPECT_EQ(Shown(), 0);
    interstitial->ContinueInter();
    Seconds(1);
    EXPECT_NEAR(interstitial->timeInterval(), 41.0f, 1e-2);
}

TEST_F(InterstitialPacing, ClockStandsAtTimeScaleZeroAndCarriesAcrossLevelStarts) {
    StartLevel(2);
    Seconds(20);
    orbit::Time::SetTimeScale(0.0f);
    Seconds(50);
    EXPECT_NEAR(interstitial->timeInterval(), 20.0f, 1e-2);
    orbit::Time::SetTimeScale(1.0f);
    // A level start does not restart the clock, so short levels still add up to an advert.
    EventManager::OnLevelStart.Invoke();
    EXPECT_NEAR(interstitial->timeInterval(), 20.0f, 1e-2);
}

TEST_F(InterstitialPacing, AdvertsSwitchedOffStillRestartTheClockAndDropNewUserValues) {
    // Stored before the first frame of the scene.
    orbit::platform::StoredSettings::SetInt(AdController::kAdsStatusKey, 1);
    StartLevel(1);
    Seconds(121);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(interstitial->showedNewUserInter);
    // The clock restarted near 120 s although nothing was shown, leaving about a second.
    EXPECT_LT(interstitial->timeInterval(), 2.0f);
    EXPECT_EQ(LastEvent("ShowInter"), nullptr);
}

TEST_F(InterstitialPacing, ShownInterstitialIsAnnouncedWithTheLevelNumber) {
    StartLevel(4);
    Seconds(61);
    const auto* event = LastEvent("ShowInter");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->level, 4);
    EXPECT_TRUE(event->params.empty());
}

} // namespace
