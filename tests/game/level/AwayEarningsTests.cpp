/*
 * Checks that the money computed for time away matches what the level would earn if it were simply
 * left running. Levels are written to the save store first and the game is built on them;
 * AwayEarningsRun then computes an amount, in one go or in slices, which is compared with real
 * play or a fixed number. Other tests check that the running game is left undisturbed and that
 * FindPeriod recognises repeating income.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/level/AwayEarnings.h"
#include "game/level/AwayEarningsRun.h"
#include "game/level/LevelData.h"
#include "platform/SaveStore.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::SaveStore;
using orbit::platform::StoredSettings;

class AwayEarningsTest : public LevelGameTest {
protected:
    const orbit::Prefab& Template() const { return *levels->GetCurrentLevelData()->levelTemplate; }

    struct Plain {
        long long earned = 0;
        long long largestPass = 0; // the most one frame earned
    };
    // What the started level earns in `frames` frames of play with nobody touching it.
    Plain PlainRun(int frames) {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(Tap("PlayButton"));
        Plain run;
        for (int i = 0; i < frames; ++i) {
            // The balance is read around each single frame, so a rise from 100 to 105 is a pass of
            // 5. The largest one later serves as the tolerance.
            const long long before = CurrencyManager::CurrentCurrency();
            Frames(1);
            const long long pass = CurrencyManager::CurrentCurrency() - before;
            run.earned += pass;
            run.largestPass = std::max(run.largestPass, pass);
        }
        return run;
    }

    // A fresh game built on a saved level: its systems' ball levels and ring records.
    void BuildSavedLevel(int levelIndex, const std::vector<std::string>& balls,
                         const std::vector<std::string>& rings) {
        // Drops the game of the case before. The save has to be written after SetUp and before
        // BuildGame, which reads it.
        TearDown();
        SetUp();
        SaveLevel(levelIndex, balls, rings);
        BuildGame();
    }

    static void SaveLevel(int levelIndex, const std::vector<std::string>& balls,
                          const std::vector<std::string>& rings) {
        StoredSettings::SetInt(LevelManager::LevelIndexKey, levelIndex);
        SaveStore::SetInt(BallSystemController::BallSystemCountKey, static_cast<int>(balls.size()));
        // `rings` needs at least as many entries as `balls`, since both are read with the same
        // index. A ball entry is only the array: "[2,1]" for system 0 is stored under BallStats0
        // as {"ballLevels":[2,1]}. A ring entry is already a whole record.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            SaveStore::SetRecord("BallStats" + std::to_string(i), R"({"ballLevels":)" + balls[i] + "}");
            SaveStore::SetRecord("BallCircleStats" + std::to_string(i), rings[i]);
        }
    }
};

TEST_F(AwayEarningsTest, EarnsWhatAPlainRunOfTheSameLengthEarnsWithinOnePass) {
    struct SavedLevel {
        const char* name;
        int levelIndex;                 // the default order plays the level ids 1, 2, 3
        std::vector<std::string> balls; // ballLevels per system
        std::vector<std::string> rings; // BallCircleStats per system
        int seconds;
    };
    const SavedLevel cases[] = {
        {"fresh level 1, under two periods",
         0,
         {"[1]"},
         {R"({"ballCircleLevel":1,"ballCircleCount":1})"},
         95},
        {"built-up level 1", 0, {"[3,2,2,1,1]"}, {R"({"ballCircleLevel":6,"ballCircleCount":3})"}, 400},
        {"level 2: full rings and pedals",
         1,
         {"[2,1]", "[4,1,1]"},
         {R"({"ballCircleLevel":3,"ballCircleCount":2})", R"({"ballCircleLevel":2,"ballCircleCount":1})"},
         400},
        // The swinging system has no period: the run covers the whole time.
        {"level 3: wheel and swing",
         2,
         {"[2,2]", "[3]", "[1,1,1]"},
         {R"({"ballCircleLevel":2,"ballCircleCount":2})", R"({"ballCircleLevel":4,"ballCircleCount":1})",
          R"({"ballCircleLevel":1,"ballCircleCount":1})"},
         200},
    };
    for (const SavedLevel& c : cases) {
        SCOPED_TRACE(c.name);
        BuildSavedLevel(c.levelIndex, c.balls, c.rings);
        const int frames = c.seconds * 60;
        // Computed before PlainRun taps the play button, so it starts from the level as it was
        // saved.
        const AwayEarnings::Result away = AwayEarningsRun::Compute(Template(), frames);
        const Plain plain = PlainRun(frames);
        // Two amounts of zero would agree without proving anything.
        ASSERT_GT(plain.earned, 0);
        // A pass right at the end may fall just inside one run and just outside the other. If the
        // plain run earned 1000 and its best frame 20, anything from 980 to 1020 is accepted.
        EXPECT_LE(std::llabs(away.amount - plain.earned), plain.largestPass)
            << "away " << away.amount << ", plain run " << plain.earned;
    }
}

TEST_F(AwayEarningsTest, OneSidedLevelsStopAtTheirPeriodAndAnHourCostsNoMoreThanAMinute) {
    SaveLevel(
        1, {"[2,1]", "[4,1,1]"},
        {R"({"ballCircleLevel":3,"ballCircleCount":2})", R"({"ballCircleLevel":2,"ballCircleCount":1})"});
    BuildGame();
    // 3600 frames for the minute, 216000 for the hour.
    const AwayEarnings::Result minute = AwayEarningsRun::Compute(Template(), 60 * 60);
    const AwayEarnings::Result hour = AwayEarningsRun::Compute(Template(), 60 * 60 * 60);
    // A period of 0 would mean that no repetition was found.
    ASSERT_GT(hour.period, 0);
    // Equal frame counts show that the longer time costs no more simulation: the run stops once it
    // knows the period, and the rest is worked out from it.
    EXPECT_EQ(hour.framesRun, minute.framesRun);
    // An hour is 60 minutes of the same turning, to the pass.
    EXPECT_NEAR(static_cast<double>(hour.amount), 60.0 * static_cast<double>(minute.amount),
                static_cast<double>(minute.amount) / 10);
}

TEST_F(AwayEarningsTest, LeavesTheGameAsItWas) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    // Some frames of play first, so that the clock and the frame count have values a reset would
    // change.
    Frames(120);
    SetMoney(777);
    const double time = orbit::Time::timeAsDouble();
    const int frame = orbit::Time::frameCount();
    BallSystemController* controller = BallSystemController::Instance();

    const AwayEarnings::Result away = AwayEarningsRun::Compute(Template(), 600);
    // A run that earned nothing might also have touched nothing, and the checks below would then
    // mean little.
    ASSERT_GT(away.amount, 0);

    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 777);
    EXPECT_EQ(orbit::Time::timeAsDouble(), time);
    EXPECT_EQ(orbit::Time::frameCount(), frame);
    EXPECT_EQ(BallSystemController::Instance(), controller);
    EXPECT_TRUE(LevelManager::isLevelStarted);
    EXPECT_EQ(orbit::Scene::Current(), scene.get());
    // The level's own listeners still hear the game: the level keeps earning.
    Frames(600);
    EXPECT_GT(CurrencyManager::CurrentCurrency(), 777);
}

// However the run is sliced, it earns what the run in one go earned before runs could be sliced (the
// amounts below), and between slices the game's own clock, controller and scene are in place.
TEST_F(AwayEarningsTest, ASlicedRunEarnsWhatTheRunInOneGoEarned) {
    const std::string builtUp = R"({"ballCircleLevel":6,"ballCircleCount":3})";
    struct SavedLevel {
        const char* name;
        int levelIndex;
        std::vector<std::string> balls;
        std::vector<std::string> rings;
        int seconds;
        std::int64_t amount; // of the run in one go
    };
    const SavedLevel cases[] = {
        {"fresh level 1, under two periods",
         0,
         {"[1]"},
         {R"({"ballCircleLevel":1,"ballCircleCount":1})"},
         95,
         75},
        {"built-up level 1, two hours", 0, {"[3,2,2,1,1]"}, {builtUp}, 7200, 2340088},
        {"level 2, an hour",
         1,
         {"[2,1]", "[4,1,1]"},
         {R"({"ballCircleLevel":3,"ballCircleCount":2})", R"({"ballCircleLevel":2,"ballCircleCount":1})"},
         3600,
         644400},
        {"level 3: no period, the whole time is run",
         2,
         {"[3,2,2,1,1]", "[3,2,2,1,1]", "[3,2,2,1,1]"},
         {builtUp, builtUp, builtUp},
         150,
         144930},
    };
    for (const SavedLevel& c : cases) {
        SCOPED_TRACE(c.name);
        BuildSavedLevel(c.levelIndex, c.balls, c.rings);
        // Unlike the plain comparison, the level is already being played here, so isLevelStarted
        // has to read true between slices.
        ASSERT_TRUE(Tap("PlayButton"));
        // Widened to 64 bits before the multiplication; two hours give 432000 frames.
        const std::int64_t frames = std::int64_t{c.seconds} * AwayEarnings::kFramesPerSecond;
        const AwayEarnings::Result once = AwayEarningsRun::Compute(Template(), frames);
        EXPECT_EQ(once.amount, c.amount);
        const double time = orbit::Time::timeAsDouble();
        BallSystemController* controller = BallSystemController::Instance();
        // Slices of 1 stop after every single frame. Slices of 899 do not divide the time evenly:
        // the 9000 frames of the last case are ten slices and 10 frames over.
        for (const std::int64_t slice : {std::int64_t{1}, std::int64_t{899}}) {
            AwayEarningsRun run(Template(), frames);
            // Advance returns true once the run is finished, so the body runs only between slices,
            // while the run is suspended. The result is read after the loop, when it is complete.
            while (!run.Advance(slice)) {
                ASSERT_EQ(orbit::Scene::Current(), scene.get());
                ASSERT_EQ(BallSystemController::Instance(), controller);
                ASSERT_EQ(orbit::Time::timeAsDouble(), time);
                ASSERT_TRUE(LevelManager::isLevelStarted);
            }
            EXPECT_EQ(run.result().amount, once.amount) << "slices of " << slice;
            // The same number of frames shows that slicing does not shift the point where the run
            // stops.
            EXPECT_EQ(run.result().framesRun, once.framesRun) << "slices of " << slice;
        }
    }
}

TEST(AwayEarningsPeriod, FindsTheSmallestPeriodThatHoldsToTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> income;
        int from;
        // The expected period in frames; 0 means none.
        int period;
    };
    // The warm-up case skips two frames and then sees 1, 0, 2 three times, so 3 is accepted. In
    // the late break a period of 2 holds until the last frame, which has 5 instead of 0, and that
    // is enough to reject it. Five frames are too few to show a period of 3 three times. Without
    // any income the smallest period, 1, fits.
    const Case cases[] = {
        {"nothing earned", {0, 0, 0, 0}, 0, 1},
        {"every third frame", {5, 0, 0, 5, 0, 0, 5, 0, 0, 5}, 0, 3},
        {"after a warm-up", {9, 9, 1, 0, 2, 1, 0, 2, 1, 0, 2}, 2, 3},
        {"a late break", {5, 0, 5, 0, 5, 0, 5, 5}, 0, 0},
        {"under three periods", {5, 0, 0, 5, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AwayEarnings::FindPeriod(c.income, c.from), c.period);
    }
}
