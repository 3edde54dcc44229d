/*
 * Checks the counting of pointer presses during a level and the reports sent every 30 seconds.
 * Presses are fed through Input, and a routine started with the level sends the count of each
 * interval and adds it to a total. The win sends that total with level_completed, so presses since
 * the last report are left out. The fixture adds the counter to the managers and reads the reports
 * back from the recorded events.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/core/EventManager.h"
#include "support/BoosterTestScene.h"

namespace {

class TapCounting : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        clicks = managers->AddComponent<LevelClickInfoManager>();
    }
    void StartLevel() {
        EventManager::OnLevelStart.Invoke();
        LevelManager::isLevelStarted = true;
    }
    // One press and release of the pointer, over two frames.
    void Tap() {
        // The pointer is set first, then BeginFrame takes it in, then the tick lets the counter
        // see it. Without the release, the next Tap would be a pointer still held down and no new
        // press.
        orbit::Input::SetPointer(orbit::Vector2(10, 10), true);
        orbit::Input::BeginFrame();
        Frames(1);
        orbit::Input::SetPointer(orbit::Vector2(10, 10), false);
        orbit::Input::BeginFrame();
        Frames(1);
    }
    void Taps(int n) {
        for (int i = 0; i < n; ++i)
            Tap();
    }
    std::vector<int> ReportedCounts() const {
        std::vector<int> counts;
        for (const auto& e : services->analytics().Recorded()) {
            // This is the name for the default interval; reports after a change of sendEventTime
            // would not be found.
            if (e.name != "click_count_per_30s") continue;
            EXPECT_EQ(e.params.size(), 1u);
            EXPECT_EQ(e.params[0].name, "count");
            counts.push_back(static_cast<int>(std::get<std::int64_t>(e.params[0].value)));
        }
        return counts;
    }

    LevelClickInfoManager* clicks = nullptr;
};

TEST_F(TapCounting, PointerPressesDuringARunningLevelCountOneEach) {
    Taps(2); // no level running yet
    EXPECT_EQ(clicks->clickCount(), 0);
    StartLevel();
    Taps(3);
    EXPECT_EQ(clicks->clickCount(), 3);
    LevelManager::isLevelStarted = false; // win screen
    Taps(2);
    EXPECT_EQ(clicks->clickCount(), 3);
}

TEST_F(TapCounting, WinAfterSeventyFiveSecondsDropsTheUnreportedTaps) {
    SetLevelNumber(2);
    StartLevel();
    Taps(4);
    Seconds(30); // first report: 4
    Taps(6);
    Seconds(29.8); // second report at 60 s: 6
    Taps(5);       // in the last 15 seconds: never reported
    // The waits sum to 74.5 s; the 15 taps take two frames each, and these 30 frames make up the
    // rest.
    Seconds(14.7); // won 75 seconds after the start
    EventManager::OnLevelWin.Invoke();
    EXPECT_EQ(ReportedCounts(), (std::vector<int>{4, 6}));
    const auto* completed = LastEvent("level_completed");
    ASSERT_NE(completed, nullptr);
    ASSERT_EQ(completed->params.size(), 1u);
    EXPECT_EQ(completed->params[0].name, "click_count");
    // 4 + 6 = 10; the last five taps are missing.
    EXPECT_EQ(std::get<std::int64_t>(completed->params[0].value), 10);
    EXPECT_EQ(completed->level, 2);
    EXPECT_EQ(clicks->clickCount(), 0);
    Seconds(60);
    EXPECT_EQ(ReportedCounts().size(), 2u); // reports stop with the win
}

TEST_F(TapCounting, PreviousLevelStopsReportsAndKeepsTheCount) {
    StartLevel();
    Taps(3);
    EventManager::OnPreviousLevel.Invoke();
    // Unlike a win, which sets the count to zero.
    EXPECT_EQ(clicks->clickCount(), 3);
    Seconds(40);
    EXPECT_TRUE(ReportedCounts().empty());
}

TEST_F(TapCounting, LevelStartBeginsFromZero) {
    StartLevel();
    Taps(2);
    Seconds(31);
    EXPECT_EQ(LevelClickInfoManager::totalClickCount(), 2);
    StartLevel();
    EXPECT_EQ(LevelClickInfoManager::totalClickCount(), 0);
    EXPECT_EQ(clicks->clickCount(), 0);
    // A routine left from the first start would reach its second report about 29 s in and add a
    // third entry.
    Seconds(30);
    EXPECT_EQ(ReportedCounts(), (std::vector<int>{2, 0})); // one report routine, not two
}

TEST_F(TapCounting, ReportNameUsesTheDefaultNumberFormat) {
    // The 30 prints without decimals, where std::to_string would give "30.000000".
    EXPECT_EQ(clicks->ClickEventName(), "click_count_per_30s");
    clicks->sendEventTime = 2.5f;
    EXPECT_EQ(clicks->ClickEventName(), "click_count_per_2.5s");
}

} // namespace
