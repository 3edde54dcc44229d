/*
 * Checks the choice between the game's own rating panel and the store's review dialog, and the
 * life of the token the dialog needs. The controller asks for a token at start-up, gets it some
 * frames later through a callback, and spends it on the first launch. The fixture holds the
 * StoreReview that records these calls, and the tests compare that record with the panel and the
 * log.
 */
#include "game/services/InAppReviewController.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/services/LocalPublisherServices.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "game/core/PublisherServices.h"
#include "platform/RemoteConfigFile.h"
#include "platform/StoreReview.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::RemoteConfigFile;
using orbit::platform::StoreReview;

namespace {

class InAppReviewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        InAppReviewController::UseStoreReview(&review);
    }
    void TearDown() override { UseFreshWorld(); }
    // Without nativeDialog the services stay as UseFreshWorld left them; with it, the remote flag
    // is in place before the controller exists. The panel starts hidden, so finding it active
    // proves that ShowRateUs opened it.
    InAppReviewController* Make(bool nativeDialog) {
        if (nativeDialog)
            PublisherServices::Use(std::make_unique<LocalPublisherServices>(
                RemoteConfigFile::FromText(R"({"show_native_android_rate_us": true})")));
        GameObject* root = scene.CreateGameObject("InAppReview");
        root->SetActive(false);
        panel = scene.CreateGameObject("OwnRateUsPanel", root);
        panel->SetActive(false);
        auto* controller = root->AddComponent<InAppReviewController>();
        controller->RateUsPanel = panel;
        root->SetActive(true);
        return controller;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(1.0 / 60);
    }

    Scene scene;
    StoreReview review;
    GameObject* panel = nullptr;
};

TEST_F(InAppReviewControllerTest, WithoutTheRemoteFlagTheGamesOwnPanelOpens) {
    InAppReviewController* controller = Make(false);
    EXPECT_EQ(InAppReviewController::Instance(), controller);
    Frames(3);
    controller->ShowRateUs();
    Frames(3);
    EXPECT_TRUE(panel->activeSelf());
    // The token is requested even when the flag is off; it is just never used.
    EXPECT_EQ(review.Calls(), std::vector<std::string>{"RequestReviewFlow"})
        << "nothing after the start-up request";
}

TEST_F(InAppReviewControllerTest, TheStoreDialogUsesTheTokenOnceAndLogsTheSecondLaunch) {
    InAppReviewController* controller = Make(true);
    EXPECT_TRUE(controller->isShowRateUsAndroid());
    EXPECT_TRUE(controller->reviewToken().empty()) << "the token comes later, never inside the call";
    Frames(3);
    const std::string token = controller->reviewToken();
    ASSERT_FALSE(token.empty());

    LogCapture log;
    controller->ShowRateUs();
    Frames(3);
    EXPECT_EQ(review.LaunchedCount(), 1);
    EXPECT_TRUE(controller->reviewToken().empty());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(log.Contains("InAppReview"));

    controller->ShowRateUs(); // the token was used up
    Frames(3);
    // Nothing follows the space because the token passed is empty by now.
    EXPECT_EQ(review.Calls().back(), "LaunchReviewFlow ");
    EXPECT_TRUE(log.Contains(std::string("InAppReview: ") + StoreReview::kInvalidRequest));
    // The refused launch is in the list of calls but does not count as launched.
    EXPECT_EQ(review.LaunchedCount(), 1);
}

TEST_F(InAppReviewControllerTest, ARequestErrorIsLoggedByName) {
    // Must come before Make(), since the request goes out as the controller starts.
    review.FailRequestsWith("PlayStoreNotFound");
    LogCapture log;
    InAppReviewController* controller = Make(true);
    Frames(3);
    EXPECT_TRUE(log.Contains("InAppReviewTask: PlayStoreNotFound"));
    EXPECT_TRUE(controller->reviewToken().empty());
    EXPECT_EQ(review.Calls().size(), 1u) << "nothing is retried";
}

TEST_F(InAppReviewControllerTest, ACompletionAfterTheControllerIsGoneTouchesNothing) {
    InAppReviewController* controller = Make(true);
    // The test proves something only while the request is pending: with the token already
    // delivered, no callback would be left to outlive the controller.
    ASSERT_TRUE(controller->reviewToken().empty()) << "the completion must still be on its way";
    scene.Destroy(&controller->gameObject());
    Frames(1);
    // Capturing starts after the destruction, so any line in it comes from the late callback.
    LogCapture log;
    review.Update(); // delivers the start-up request's completion to a callback whose owner is gone
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(review.Calls(), std::vector<std::string>{"RequestReviewFlow"});
    EXPECT_EQ(review.LaunchedCount(), 0);
}

} // namespace
