/*
 * Builds a game state by hand and checks the view of it that the bot decides on. The buttons, a
 * list found by name in the state, become a row indexed by purchase kind, and a kind without a
 * button reads as not present.
 */
#include <gtest/gtest.h>

#include "app/core/GameState.h"
#include "app/core/sim/SimObservation.h"

TEST(SimObservation, SeesWhatTheStateShowsWithTheUpgradeRowPickedOut) {
    GameState state;
    state.frame = 600;
    state.time = 10.0;
    state.money = 1234;
    state.levelNumber = 2;
    state.inGame = true;
    state.incomeFactor = 2.0f;
    // Four entries, one of them 0, must give a ball count of 3.
    state.systems = {{true, {1, 2, 0, GameState::kSpecialBallEntry}, 3, 4}};
    state.buttons = {
        {"AddBallButton", true, 2, 100, false, false},
        {"MergeButton", true, 0, 50, true, true},
        {"DoubleIncomeButton", true, 0, 0, true, false}, // not a priced kind the bot buys
        {"AddBallButton", true, 3, 130, true, false},    // the later of two with one name counts
    };
    const SimObservation seen = SimObservation::From(state);
    EXPECT_EQ(seen.money, 1234);
    EXPECT_EQ(seen.levelNumber, 2);
    EXPECT_TRUE(seen.inGame);
    EXPECT_DOUBLE_EQ(seen.incomeFactor, 2.0);
    ASSERT_EQ(seen.systems.size(), 1u);
    EXPECT_EQ(seen.ballCount(), 3);
    EXPECT_TRUE(seen.specialBallShown());
    EXPECT_TRUE(seen.button(SimPurchase::AddBall).tappable());
    EXPECT_EQ(seen.button(SimPurchase::AddBall).price, 130);
    EXPECT_EQ(seen.button(SimPurchase::AddBall).level, 3);
    EXPECT_FALSE(seen.button(SimPurchase::Merge).tappable()); // sealed by the tutorial
    EXPECT_FALSE(seen.button(SimPurchase::NextLevel).present);
}
