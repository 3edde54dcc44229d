/*
 * Calls the controller's two notifications directly, with no buttons in the scene, to check that
 * it arms once the disabled count reaches the watched amount and disarms on the first button that
 * comes back.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "game/ui/shop/ButtonStatusController.h"
#include "tests/support/FreshWorld.h"

class ButtonStatusControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        status = scene.CreateGameObject("InGameUI")->AddComponent<ButtonStatusController>();
    }
    // Runs while the scene member still exists, since members are destroyed with the fixture,
    // after TearDown.
    void TearDown() override { UseFreshWorld(); }
    orbit::Scene scene;
    ButtonStatusController* status = nullptr;
};

TEST_F(ButtonStatusControllerTest, ArmsWhenAllWatchedButtonsAreOutOfReachAndDisarmsOnTheFirstBack) {
    for (int i = 0; i < 5; ++i)
        status->OnButtonDisabled();
    EXPECT_FALSE(status->isTriggerable);
    status->OnButtonDisabled();
    EXPECT_EQ(status->disabledButtonCount, 6);
    EXPECT_TRUE(status->isTriggerable);
    status->OnButtonEnabled(); // requests the interstitial (no pacing in this scene) and disarms
    EXPECT_FALSE(status->isTriggerable);
    EXPECT_EQ(status->disabledButtonCount, 5);
    status->OnButtonEnabled();
    EXPECT_EQ(status->disabledButtonCount, 4);
}

// With the amount raised to 7, the six calls that arm it in the test above leave it one short.
TEST_F(ButtonStatusControllerTest, NeverArmsWhenFewerButtonsReportThanWatched) {
    status->buttonAmount = 7;
    for (int i = 0; i < 6; ++i)
        status->OnButtonDisabled();
    EXPECT_FALSE(status->isTriggerable);
}
