/*
 * Feeds literal JSON text to SimObservation::Parse, then checks the fields it fills and the
 * answers derived from them, such as the ball count and whether a button can be tapped. A second
 * test checks that text which is not a complete JSON object is refused.
 */
#include <gtest/gtest.h>

#include "app/core/sim/SimObservation.h"

TEST(SimObservation, ReadsTheStateLine) {
    const std::string line =
        R"({"frame":600,"time":10.0,"money":1234,"levelIndex":1,"levelNumber":2,"levelId":2,"levelStarted":true,)"
        R"("incomeFactor":2.0,"screens":{"start":false,"inGame":true,"win":false},)"
        R"("systems":[{"active":true,"ballLevels":[1,2,0,6],"ringCount":3,"ringLevel":4}],)"
        R"("buttons":{"AddBallButton":{"active":true,"level":3,"price":130,"interactable":true,"sealed":false},)"
        R"("MergeButton":{"active":true,"level":0,"price":50,"interactable":true,"sealed":true}}})";
    SimObservation seen;
    std::string error;
    ASSERT_TRUE(SimObservation::Parse(line, seen, error)) << error;
    EXPECT_EQ(seen.money, 1234);
    EXPECT_EQ(seen.levelNumber, 2);
    EXPECT_TRUE(seen.inGame);
    EXPECT_DOUBLE_EQ(seen.incomeFactor, 2.0);
    ASSERT_EQ(seen.systems.size(), 1u);
    // ballLevels has four entries, 1, 2, 0 and 6; the 0 must not count as a ball, which leaves 3.
    EXPECT_EQ(seen.ballCount(), 3);
    EXPECT_TRUE(seen.specialBallShown());
    EXPECT_TRUE(seen.button(SimPurchase::AddBall).tappable());
    EXPECT_EQ(seen.button(SimPurchase::AddBall).price, 130);
    EXPECT_FALSE(seen.button(SimPurchase::Merge).tappable()); // sealed by the tutorial
    // The line has no entry for this button, so the lookup must still return something that says
    // it is absent.
    EXPECT_FALSE(seen.button(SimPurchase::NextLevel).present);
}

TEST(SimObservation, RefusesWhatIsNotAnObject) {
    // Broken text (empty, cut off after a key) and well-formed JSON of another type (an array,
    // null) must both give false.
    for (const char* line : {"", "[1,2]", "{\"money\":", "null"}) {
        SimObservation seen;
        std::string error;
        EXPECT_FALSE(SimObservation::Parse(line, seen, error)) << line;
    }
}
