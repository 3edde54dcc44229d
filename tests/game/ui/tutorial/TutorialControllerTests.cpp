#include "game/ui/tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/shop/UIInGameButton.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::StoredSettings;

namespace {

constexpr double kFrame = 1.0 / 60;

// A priced button that applies unless told otherwise: the tutorial only cares about prices and seals.
class AlwaysApplicableButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override { return applicable; }
    bool applicable = true;
    void ApplyUpgrade() override { ++applied; }
    std::int32_t GetCurrentPrice() override { return GetPrice(buttonLevel()); }
    int applied = 0;
};

// The game scene's part that the tutorial works with, built as a scene load builds it: the
// remote economy, the five upgrade buttons, the seven hint objects and the step bindings.
class TutorialScene {
public:
    // These values index the widgets, the buttons, both name tables in the constructor and the
    // vectors of expected seals. Reordering them means reordering all of those; Count must stay
    // last because it sizes the arrays.
    enum Id { AddBall, AddRing, Merge, Income, AddSystem, Count };

    // `rowFull`: the add-ball upgrade does not apply (every slot of the loaded save holds a ball).
    explicit TutorialScene(Scene& scene, bool rowFull = false) {
        scene.BeginBuild();
        GameObject* managers = scene.CreateGameObject("Managers");
        auto* locator = managers->AddComponent<ManagerLocator>();
        locator->remoteConfigManager = managers->AddComponent<RemoteConfigManager>();
        const char* names[] = {"AddBallButton", "AddRingButton", "MergeButton", "IncomeButton",
                               "AddSystemButton"};
        const char* econ[] = {"ball_coefficients", "ring_coefficients", "merge_coefficients",
                              "income_coefficients", "route_coefficients"};
        for (int i = 0; i < Count; ++i) {
            GameObject* object = scene.CreateGameObject(names[i]);
            widgets[i] = object->AddComponent<Button>();
            buttons[i] = object->AddComponent<AlwaysApplicableButton>();
            buttons[i]->button() = widgets[i];
            buttons[i]->buttonId = i;
            buttons[i]->remoteString = econ[i];
        }
        buttons[AddBall]->applicable = !rowFull;
        tutorial = scene.CreateGameObject("TutorialController")->AddComponent<TutorialController>();
        for (int i = 0; i < TutorialController::kHintCount; ++i) {
            GameObject* hint = scene.CreateGameObject("Hint" + std::to_string(i));
            hint->SetActive(i == 3 || i == 4); // the two "kept hidden" objects are normally shown
            tutorial->openObjects.push_back(hint);
        }
        tutorial->addBallButton = buttons[AddBall];
        tutorial->addCircleButton = buttons[AddRing];
        tutorial->mergeButton = buttons[Merge];
        tutorial->incomeButton = buttons[Income];
        tutorial->addSystemButton = buttons[AddSystem];
        // Bound ahead of the purchase, as the scene binds them.
        widgets[AddBall]->onClick.Add(tutorial, &TutorialController::AddBallClicked);
        widgets[AddRing]->onClick.Add(tutorial, &TutorialController::AddRingClicked);
        widgets[Merge]->onClick.Add(tutorial, &TutorialController::AddMergeClicked);
        locator->tutorialController = tutorial;
        scene.EndBuild();
    }

    // Sealed flags in the order of Id.
    std::vector<bool> Seals() const {
        std::vector<bool> out;
        for (auto* b : buttons)
            out.push_back(b->isSealed);
        return out;
    }
    std::vector<bool> Hints() const {
        std::vector<bool> out;
        for (GameObject* h : tutorial->openObjects)
            out.push_back(h->activeSelf());
        return out;
    }

    Button* widgets[Count] = {};
    AlwaysApplicableButton* buttons[Count] = {};
    TutorialController* tutorial = nullptr;
};

class TutorialControllerTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override { UseFreshWorld(); }
    void Frames(Scene& scene, int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(kFrame);
    }
};

TEST_F(TutorialControllerTest, AFirstStartGrantsTheFourScriptedPricesAndStoresTheFlagAtOnce) {
    LogCapture log;
    Scene scene;
    TutorialScene s(scene);
    EXPECT_EQ(s.tutorial->CalculateTutorialCost(), 10 + 35 + 20 + 50);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 115);
    EXPECT_EQ(StoredSettings::GetInt(CurrencyManager::CurrencyKey, -1), 115);
    EXPECT_EQ(StoredSettings::GetInt("1Currency", -1), 115) << "the level-scoped money is saved too";
    EXPECT_EQ(StoredSettings::GetInt(TutorialController::TutorialPlayed, 0), 1);
    EXPECT_TRUE(log.Contains("Starting tutorial"));
    EXPECT_TRUE(s.tutorial->isTutorialPlaying);
    EXPECT_EQ(s.Seals(), (std::vector<bool>{false, true, true, true, true}));
    // Hints change when their routine's wait ends, after the call that asked for them.
    EXPECT_EQ(s.Hints(), (std::vector<bool>{false, false, false, true, true, false, false}));
    Frames(scene, 1);
    // One hint at a time: the add-ball hint alone, the speed-up hint after the steps.
    EXPECT_EQ(s.Hints(), (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(TutorialControllerTest, TheStepsSealAndUnsealTheButtonsUntilTheMerge) {
    Scene scene;
    TutorialScene s(scene);
    Frames(scene, 1);
    using Id = TutorialScene::Id;
    struct Step {
        Id click;
        std::vector<bool> seals; // add-ball, add-ring, merge, income, add-system
        std::vector<bool> hints; // entries 0 ... 6 a frame later
        int money;
    };
    const Step steps[] = {
        // One hint at a time: the speed-up hint (5) comes once the steps are done.
        {Id::AddBall, {true, false, true, true, true}, {false, true, false, false, false, false, false}, 105},
        {Id::AddRing, {false, true, true, true, true}, {true, false, false, false, false, false, false}, 85},
        {Id::AddBall, {true, true, false, true, true}, {false, false, true, true, false, false, false}, 50},
        {Id::Merge, {false, false, false, false, false}, {false, false, false, true, true, true, false}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.click));
        // Each step's button can be bought, and the spend of that purchase already sees the seals.
        ASSERT_TRUE(s.widgets[step.click]->Click());
        EXPECT_EQ(s.Seals(), step.seals);
        for (int i = 0; i < TutorialScene::Count; ++i) {
            if (step.seals[i]) {
                EXPECT_FALSE(s.widgets[i]->interactable) << i;
            }
        }
        Frames(scene, 1);
        EXPECT_EQ(s.Hints(), step.hints);
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), step.money);
    }
    EXPECT_FALSE(s.tutorial->isTutorialPlaying);
    EXPECT_EQ(s.tutorial->addedBallCoumt, 2);

    // After the end the clicks leave every button free.
    CurrencyManager::AddCurrency(100000);
    for (Id id : {Id::AddBall, Id::AddRing, Id::Merge})
        ASSERT_TRUE(s.widgets[id]->Click());
    EXPECT_EQ(s.Seals(), std::vector<bool>(5, false));
}

TEST_F(TutorialControllerTest, AStoredFlagMeansNothingHappens) {
    // The flag has to be stored before the scene is built, because the controller decides at its
    // start whether to run.
    StoredSettings::SetInt(TutorialController::TutorialPlayed, 1);
    LogCapture log;
    Scene scene;
    TutorialScene s(scene);
    Frames(scene, 2);
    EXPECT_FALSE(s.tutorial->isTutorialPlaying);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    EXPECT_EQ(s.Seals(), std::vector<bool>(5, false));
    EXPECT_EQ(s.Hints(), (std::vector<bool>{false, false, false, true, true, false, false}));
    EXPECT_FALSE(log.Contains("Starting tutorial"));
}

TEST_F(TutorialControllerTest, ARowAlreadyFullEndsTheTutorialInsteadOfSealingEveryButtonForGood) {
    Scene scene;
    TutorialScene s(scene, /*rowFull=*/true);
    Frames(scene, 2);
    EXPECT_FALSE(s.tutorial->isTutorialPlaying);
    EXPECT_EQ(s.Seals(), std::vector<bool>(5, false)) << "merge and the rest stay buyable";
    EXPECT_EQ(s.Hints(), (std::vector<bool>{false, false, false, true, true, true, false}));
    EXPECT_EQ(StoredSettings::GetInt(TutorialController::TutorialPlayed, 0), 1);
}

TEST_F(TutorialControllerTest, ARestartMidTutorialNeitherStartsItAgainNorLeavesButtonsSealed) {
    {
        Scene scene;
        TutorialScene s(scene);
        Frames(scene, 1);
        ASSERT_TRUE(s.widgets[TutorialScene::AddBall]->Click());
        CurrencyManager::SaveCurrency();
    } // quit mid-tutorial: the stored settings stay, everything else starts afresh
    GameWorld restarted;
    platform::Storage::Lend(restarted);
    World::Scope inRestarted(restarted);
    CurrencyManager::LoadCurrency();

    Scene scene;
    TutorialScene s(scene);
    Frames(scene, 1);
    EXPECT_FALSE(s.tutorial->isTutorialPlaying);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 105) << "no second grant";
    EXPECT_EQ(s.Seals(), std::vector<bool>(5, false));
    EXPECT_TRUE(s.widgets[TutorialScene::AddRing]->interactable);
}

// The speed-up hint waits for the end of the steps (one hint at a time), then the first tap
// answers it, once.
TEST_F(TutorialControllerTest, TheSpeedUpHintFollowsTheStepsAndIsAnsweredOnce) {
    Scene scene;
    TutorialScene s(scene);
    Frames(scene, 1);
    EXPECT_FALSE(s.Hints()[5]);
    s.tutorial->CheckSpeedUp(); // during the steps: nothing
    EXPECT_FALSE(s.tutorial->isSpeedUpShowed());
    s.tutorial->EndTutorial();
    Frames(scene, 1);
    EXPECT_TRUE(s.Hints()[5]);
    s.tutorial->CheckSpeedUp();
    s.tutorial->CheckSpeedUp(); // a second tap does nothing
    Frames(scene, 28);          // 0.5 s: hint 5 still shown
    EXPECT_TRUE(s.Hints()[5]);
    Frames(scene, 2);
    EXPECT_FALSE(s.Hints()[5]);
    EXPECT_TRUE(s.Hints()[6]);
    Frames(scene, 150); // 3 s after the tap
    EXPECT_FALSE(s.Hints()[6]);
}

TEST_F(TutorialControllerTest, TheGrantFollowsTheButtonsPresentPrices) {
    // Income earned meanwhile is extra; the grant is the prices alone.
    CurrencyManager::AddCurrency(40);
    Scene scene;
    TutorialScene s(scene);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 155);
    // The start has already stored the flag, so it is wiped first; the 1 read below can then come
    // from SetTutorialShowed alone.
    StoredSettings::DeleteAll();
    s.tutorial->SetTutorialShowed();
    EXPECT_EQ(StoredSettings::GetInt(TutorialController::TutorialPlayed, 0), 1);
}

} // namespace
