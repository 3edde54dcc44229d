/*
 * Plays the loading screen through a scene with a simulated load time and checks the timing of its
 * bar, fade and removal. Play ticks frame by frame and notes when the game scene appears, when the
 * bar is full and when the screen is gone; the tests compare those times with a tolerance of a few
 * frames. A probe on the screen's object records the alpha at the moment of removal, when it can
 * no longer be read from outside.
 */
#include "game/core/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/CurrencyManager.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {

// Reads the group's alpha as the screen is removed.
struct AlphaAtRemoval : Component {
    CanvasGroup* group = nullptr;
    float* out = nullptr;
    // The value goes to the fixture because the probe and the group are on the object being
    // destroyed.
    void OnDestroy() override { *out = group->alpha; }
};

// A two-scene build: "Loading" holds only the loading screen, "Game" one marker object.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        scene.SetBuildList({
            {"Loading",
             [this](Scene& s) {
                 GameObject* root = s.CreateGameObject("LoadingScreen");
                 root->AddComponent<Canvas>();
                 group = root->AddComponent<CanvasGroup>();
                 bar = s.CreateGameObject("ProgressBar", root)->AddComponent<Image>();
                 bar->type = ImageType::Filled;
                 bar->SetFillAmount(0.0f);
                 auto* loading = root->AddComponent<LoadingScreen>();
                 loading->SceneNameToLoad = "Game";
                 loading->ProgressImage = bar;
                 loading->canvasGroup = group;
                 screen = loading;
                 auto* probe = root->AddComponent<AlphaAtRemoval>();
                 probe->group = group;
                 probe->out = &alphaAtRemoval;
             }},
            {"Game", [](Scene& s) { s.CreateGameObject("GameRoot"); }},
        });
    }
    void TearDown() override { UseFreshWorld(); }

    struct Run {
        // A time of -1 means that the event never came.
        double gameLoadedAt = -1; // seconds after the first frame
        double fullAt = -1;       // the bar first read 1
        double removedAt = -1;
        float barBeforeFull = 0;                               // the last fill below 1
        // The starting values lie outside the bar's range of 0 to 1, so the first sample replaces
        // both.
        float minBarWhileWaiting = 2, maxBarWhileWaiting = -1; // between 2.1 s and the load
    };

    Run Play(double loadSeconds) {
        // The load time is set before the scene is loaded, so that it applies to the load the
        // screen starts.
        scene.SetAsyncLoadSeconds(loadSeconds);
        scene.LoadScene(0);
        Run run;
        // The limit of 12 s ends the run if the screen is never removed; removedAt then stays -1.
        for (int frame = 1; frame <= 60 * 12 && screen.Get(); ++frame) {
            scene.Tick(1.0 / 60);
            const double t = frame / 60.0;
            if (run.gameLoadedAt < 0 && scene.Find("GameRoot")) run.gameLoadedAt = t;
            // The bar belongs to the screen's object and is held by a plain pointer, so the loop
            // must leave before reading it once the screen is gone.
            if (!screen.Get()) {
                run.removedAt = t;
                break;
            }
            const float fill = bar->fillAmount();
            if (fill < 1.0f) run.barBeforeFull = fill;
            if (fill >= 1.0f && run.fullAt < 0) run.fullAt = t;
            // The timed fill ends at 2 s. Just after that the bar should rest near its target
            // until the load is done.
            if (t > 2.1 && run.gameLoadedAt < 0) {
                run.minBarWhileWaiting = std::min(run.minBarWhileWaiting, fill);
                run.maxBarWhileWaiting = std::max(run.maxBarWhileWaiting, fill);
            }
        }
        return run;
    }

    Scene scene;
    // This reads null after the screen is destroyed, which is how Play notices the removal.
    Ref<LoadingScreen> screen;
    // No real alpha is -1, so a 0 in the tests proves that the probe ran.
    float alphaAtRemoval = -1;
    CanvasGroup* group = nullptr;
    Image* bar = nullptr;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(LoadingScreenTest, AFastLoadStillFillsForTwoSecondsAndTakesAtLeast3_25) {
    const Run run = Play(0.5);
    EXPECT_NEAR(run.gameLoadedAt, 0.5, 2 * kFrame) << "the game scene starts under the loading screen";
    EXPECT_NEAR(run.fullAt, 2.0, 2 * kFrame);
    EXPECT_GT(run.barBeforeFull, 0.88f) << "the bar jumps from about 0.9 to 1";
    EXPECT_LT(run.barBeforeFull, 0.9f);
    // The 3.25 s are 2 s of fill and then the same 0.75 s and 0.5 s that follow a slow load.
    EXPECT_GE(run.removedAt, 3.25);
    EXPECT_LT(run.removedAt, 3.25 + 4 * kFrame);
    EXPECT_EQ(alphaAtRemoval, 0.0f) << "the fade ends at exactly 0 before the removal";
}

TEST_F(LoadingScreenTest, ASlowLoadKeepsTheBarNear0_9UntilItIsDone) {
    const Run run = Play(5.0);
    EXPECT_NEAR(run.gameLoadedAt, 5.0, 2 * kFrame);
    EXPECT_GT(run.minBarWhileWaiting, 0.88f);
    EXPECT_LT(run.maxBarWhileWaiting, 0.9f);
    // Once the fill time is over, the bar becomes full with the load and adds no wait of its own.
    EXPECT_NEAR(run.fullAt, 5.0, 2 * kFrame);
    EXPECT_NEAR(run.removedAt, 5.0 + 0.75 + 0.5, 4 * kFrame);
    EXPECT_EQ(alphaAtRemoval, 0.0f);
}

// A returning player waits for the load and a short fade, not the first start's fixed fill.
TEST_F(LoadingScreenTest, AReturningStartWaitsOnlyForTheLoad) {
    // The key's presence marks a returning player, whatever its value. It has to be stored before
    // Play builds the screen.
    platform::StoredSettings::SetInt(CurrencyManager::CurrencyKey, 0); // a save, even of no money
    const Run run = Play(1.0);
    EXPECT_NEAR(run.fullAt, 1.0, 2 * kFrame);
    EXPECT_NEAR(run.removedAt, 1.0 + LoadingScreen::kReturningFadeSeconds, 4 * kFrame);
    EXPECT_LE(run.barBeforeFull, LoadingScreen::kFillTarget);
    EXPECT_EQ(alphaAtRemoval, 0.0f);
}

TEST_F(LoadingScreenTest, TheFillFollowsScaledTimeFromZero) {
    Time::SetTimeScale(0.5f);
    scene.SetAsyncLoadSeconds(0.1);
    scene.LoadScene(0);
    // If the fill went on from the bar's present value, the first frame would stay near 0.7 and
    // not fall below 0.05.
    bar->SetFillAmount(0.7f); // not the start of the fill
    scene.Tick(kFrame);
    EXPECT_LT(bar->fillAmount(), 0.05f);
    for (int i = 0; i < 119; ++i)
        scene.Tick(kFrame); // 2 s of real time = 1 s of game time
    // With the first tick these are 120 frames, so 1 s of game time: half of the 2 s fill towards
    // 0.9 is 0.45.
    EXPECT_NEAR(bar->fillAmount(), 0.45f, 0.02f);
    // The load was set to only 0.1 s, yet the flag stays false while the fill is half done.
    EXPECT_FALSE(screen->sceneOk);
}

} // namespace
