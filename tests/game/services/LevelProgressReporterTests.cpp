/*
 * Checks the progress reports of a running level: one for each quarter of the target price
 * reached, and one for each minute of play. Money is added as fractions of the level's own target,
 * so the tests do not depend on its amount. Each report is read back as milestone, percent and
 * purchases.
 */
#include "game/services/LevelProgressReporter.h"

#include <gtest/gtest.h>

#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "support/BoosterTestScene.h"

namespace {

class LevelProgress : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        reporter = scene->CreateGameObject("LevelProgressReporter")->AddComponent<LevelProgressReporter>();
        Frames(1);
        // Asserted above zero because each amount below is a fraction of it.
        target = LevelManager::TargetPrice(LevelManager::GetCurrentLevel());
        ASSERT_GT(target, 0);
        LevelManager::isLevelStarted = true;
        EventManager::OnLevelStart.Invoke();
        services->analytics().ClearRecorded();
    }
    // (milestone, percent, purchases) of each "level_progress" sent, in order.
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> Reports() const {
        std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> found;
        for (const auto& event : services->analytics().Recorded()) {
            if (event.name != "level_progress") continue;
            std::map<std::string, std::int64_t> p;
            for (const auto& param : event.params)
                p[param.name] = std::get<std::int64_t>(param.value);
            // A param that is absent reads as 0 through the map, so a report without a target
            // fails here.
            EXPECT_EQ(p["target"], target);
            found.emplace_back(p["milestone"], p["percent"], p["purchases"]);
        }
        return found;
    }

    LevelProgressReporter* reporter = nullptr;
    int target = 0;
};

TEST_F(LevelProgress, EachQuarterOnceAndEveryMinuteOfPlay) {
    CurrencyManager::AddCurrency(target / 5); // 20 %
    CurrencyManager::AddCurrency(target / 5); // 40 %: the first quarter
    analytics->SendUpgradeButtonEvent("add_ball", 1);
    CurrencyManager::SpendCurrency(target / 10);
    CurrencyManager::AddCurrency(target / 10); // back to 40 %: nothing new
    CurrencyManager::AddCurrency(target / 2);  // 90 %: the second and third at once
    Seconds(61);                               // a minute of play, whatever the float sum of its frames
    using R = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    // The milestone is 0 in the report by the minute. The 90 % step crosses 50 and 75 together,
    // and both carry the percent reached, not their own. The divisions above are integer ones, so
    // 40 and 90 come out exact when the target divides by 10.
    EXPECT_EQ(Reports(), (std::vector<R>{{25, 40, 0}, {50, 90, 1}, {75, 90, 1}, {0, 90, 1}}));
}

TEST_F(LevelProgress, NothingWhileNoLevelRuns) {
    LevelManager::isLevelStarted = false;
    // The whole target and two minutes would give reports of both kinds if a level were running.
    CurrencyManager::AddCurrency(target);
    Seconds(120);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
