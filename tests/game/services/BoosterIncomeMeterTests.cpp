#include "game/services/BoosterIncomeMeter.h"

#include <gtest/gtest.h>

#include <map>

#include "game/balls/BallController.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/EventManager.h"
#include "game/core/StatsManager.h"
#include "support/BoosterTestScene.h"

namespace {

// Ring passes are raised as a ball would raise them, one a second of game time.
class BoosterIncome : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        stats = managers->AddComponent<StatsManager>();
        boost = managers->AddComponent<BallSpeedBoost>();
        locator->statsManager = stats;
        locator->ballSpeedBoostManager = boost;
        remote->autoBoostDuration = 30;
        scene->CreateGameObject("BoosterIncomeMeter")->AddComponent<BoosterIncomeMeter>();
        Frames(1);
        LevelManager::isLevelStarted = true;
        EventManager::OnLevelStart.Invoke();
        services->analytics().ClearRecorded();
    }
    // A pass every second for `seconds`, at the factor in force; `base` at a factor of 1.
    void Passes(int seconds, int base, bool special = false) {
        for (int s = 0; s < seconds; ++s) {
            EventManager::OnRingIncome.Invoke(static_cast<int>(base * stats->IncomeFactor()), base, special);
            Seconds(1);
        }
    }
    // (seconds, added) of each event of that name, in order.
    std::vector<std::pair<std::int64_t, std::int64_t>> Ended(const std::string& name) const {
        std::vector<std::pair<std::int64_t, std::int64_t>> found;
        for (const auto& event : services->analytics().Recorded()) {
            if (event.name != name) continue;
            std::map<std::string, std::int64_t> p;
            for (const auto& param : event.params)
                p[param.name] = std::get<std::int64_t>(param.value);
            found.emplace_back(p["seconds"], p["added"]);
        }
        return found;
    }
    using Ends = std::vector<std::pair<std::int64_t, std::int64_t>>;

    StatsManager* stats = nullptr;
    BallSpeedBoost* boost = nullptr;
};

TEST_F(BoosterIncome, DoubleIncomeAddsTheHalfOfEveryDoubledPassAndAClaimAnewEndsTheFirst) {
    Passes(10, 100);
    EventManager::OnDoubleIncome.Invoke(30.0f);
    Passes(20, 100); // doubled: 100 more a pass
    EventManager::OnDoubleIncome.Invoke(30.0f);
    Passes(40, 100); // 30 s doubled, then plain
    EXPECT_EQ(Ended("double_income_ended"), (Ends{{20, 2000}, {30, 3000}}));
}

TEST_F(BoosterIncome, TheSpeedBoostCountsItsRunAboveTheRateBeforeIt) {
    Passes(30, 10); // 10 a second
    boost->StartAutoSpeedBoost();
    Frames(1);
    Passes(30, 40);
    Passes(5, 10);
    ASSERT_EQ(Ended("speed_boost_ended").size(), 1u);
    const auto [seconds, added] = Ended("speed_boost_ended").front();
    // The run's 150 boosts of 0.2 s each last a little longer at whole frames; the passes after the
    // first 30 s are back at the plain rate and add nothing.
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 35);
    EXPECT_NEAR(added, 30 * (40 - 10), 40); // a pass either side of the run's edges
}

TEST_F(BoosterIncome, AWinEndsEveryBoosterAndTheLingeringFactorDoesNotStartAnother) {
    EventManager::OnDoubleIncome.Invoke(60.0f);
    auto* slot = scene->CreateGameObject("Slot")->AddComponent<BallController>();
    slot->EnableSpecialBall(6, 60);
    Frames(1);
    Passes(10, 50, true);
    EventManager::OnLevelWin.Invoke();
    LevelManager::isLevelStarted = false;
    Seconds(20); // the factor is still 2 and the ball still shown, until the next level's reset
    EXPECT_EQ(Ended("double_income_ended"), (Ends{{10, 500}}));
    EXPECT_EQ(Ended("special_ball_ended"), (Ends{{10, 1000}}));
    EventManager::OnLevelReset.Invoke();
    Frames(2);
    EXPECT_EQ(Ended("double_income_ended").size(), 1u);
}

} // namespace
