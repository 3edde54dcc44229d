#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallSystem.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/services/AdController.h"
#include "game/ui/UIObject.h"
#include "game/ui/boosters/FreeRwUpgradeButton.h"
#include "game/ui/screens/UIWinCelebration.h"
#include "game/ui/shop/ButtonStatusController.h"
#include "game/ui/shop/UIAddBallButton.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;

class UIInGameButtonTest : public LevelGameTest {
protected:
    // The level is running and the money is `money`.
    void Play(int money, const std::string& remote = "{}") {
        BuildGame(remote);
        ASSERT_TRUE(Tap("PlayButton"));
        SetMoney(money);
    }
    static orbit::Color PriceColor(UIInGameButton& button) { return button.priceText->color; }
};

TEST_F(UIInGameButtonTest, PriceFormulaMatchesTheWorkedExamples) {
    BuildGame();
    struct Case {
        const char* button; // its default economy parameters
        std::vector<int> prices;
    };
    const Case cases[] = {
        {"AddBallButton", {10, 35, 75, 130, 201, 286, 387, 502}}, // 10*10*15.1
        {"MergeButton", {50, 180, 410, 740, 1170}},               // 50*30*100
        {"AddRingButton", {20, 1530, 4540, 9050}},                // 20*10*1500
    };
    for (const Case& c : cases)
        for (std::size_t level = 0; level < c.prices.size(); ++level)
            EXPECT_EQ(Priced(c.button)->GetPrice(static_cast<int>(level)), c.prices[level])
                << c.button << " " << level;
}

TEST_F(UIInGameButtonTest, PriceFormulaSaturatesInsteadOfOverflowing) {
    BuildGame(R"({"ball_coefficients":"2000000000*0*2000000000"})");
    EXPECT_EQ(Priced("AddBallButton")->GetPrice(0), 2000000000);
    EXPECT_EQ(Priced("AddBallButton")->GetPrice(3), 2147483647);
}

TEST_F(UIInGameButtonTest, PriceLabelFollowsTheDecimalSeparatorWhileThePriceStays) {
    Helpers::SetDecimalSeparator(".");
    Play(100, R"({"ball_coefficients":"2000000000*0*2000000000"})");
    const orbit::Text& label = *Priced("AddBallButton")->priceText;
    EXPECT_EQ(label.text, "2.00B");
    Helpers::SetDecimalSeparator(",");
    SetMoney(200);
    EXPECT_EQ(label.text, "2,00B");
    Helpers::SetDecimalSeparator("");
}

TEST_F(UIInGameButtonTest, AddBallPurchasesChargeTenThirtyFiveSeventyFive) {
    Play(1000);
    const int expected[] = {10, 35, 75};
    int money = 1000;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap("AddBallButton")) << i;
        money -= expected[i];
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), money) << i;
        EXPECT_EQ(Priced("AddBallButton")->buttonLevel(), i + 1);
    }
    EXPECT_EQ(Balls(0), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Priced("AddBallButton")->GetCurrentPrice(), 130);
    EXPECT_EQ(Priced("AddBallButton")->priceText->text, "130");
}

TEST_F(UIInGameButtonTest, MergeAndAddRingBuyTheirUpgrades) {
    Play(5000);
    EXPECT_FALSE(Tap("MergeButton")); // one ball: nothing to merge
    ASSERT_TRUE(Tap("AddBallButton"));
    ASSERT_TRUE(Tap("AddBallButton"));
    ASSERT_TRUE(Tap("MergeButton"));
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 5000 - 10 - 35 - 50);
    Seconds(2); // the merge turns the arms together, then releases the merged ball
    EXPECT_EQ(Balls(0), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_TRUE(Tap("AddRingButton"));
    EXPECT_EQ(Rings(0).currentBallCircleCount(), 2);
    EXPECT_EQ(Priced("AddRingButton")->GetCurrentPrice(), 1530);
}

TEST_F(UIInGameButtonTest, InteractableExactlyWhenThePriceIsReachedAndTheUpgradeApplies) {
    Play(9);
    UIInGameButton& addBall = *Priced("AddBallButton");
    EXPECT_FALSE(addBall.interactable());
    EXPECT_EQ(PriceColor(addBall).g, 1.0f);
    EXPECT_EQ(PriceColor(addBall).r, 1.0f); // white
    CurrencyManager::AddCurrency(1);
    EXPECT_TRUE(addBall.interactable());
    EXPECT_EQ(PriceColor(addBall).r, addBall.interactablePriceColor.r);

    addBall.isSealed = true;
    CurrencyManager::AddCurrency(0);
    EXPECT_FALSE(addBall.interactable());
    EXPECT_EQ(addBall.priceText->text, "10");
    EXPECT_EQ(PriceColor(addBall).r, 1.0f);
}

TEST_F(UIInGameButtonTest, AnUpgradeThatDoesNotApplyIsNeverInteractable) {
    Play(100000);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(Tap("AddBallButton")) << i; // all eight slots full
    EXPECT_FALSE(Priced("AddBallButton")->interactable());
    EXPECT_FALSE(Tap("AddBallButton"));
}

TEST_F(UIInGameButtonTest, TheFirstEvaluationOfAnUnaffordableButtonNotifiesTheCounter) {
    BuildGame();
    // Money 0: every button but the add-system button (hidden on a one-system level) reported.
    auto* status = Object("InGameUI")->GetComponent<ButtonStatusController>();
    EXPECT_EQ(status->disabledButtonCount, 6);
    SetMoney(10);
    EXPECT_EQ(status->disabledButtonCount, 5); // the add-ball button became buyable
}

TEST_F(UIInGameButtonTest, SaveKeysFollowTheRemoteSwitchAndLoadsTheActivation) {
    struct Case {
        const char* remote;
        const char* key;
    };
    const Case cases[] = {{R"({"level_system_active":true})", "5ButtonLevel3"}, {"{}", "ButtonLevel3"}};
    for (const Case& c : cases) {
        UseFreshWorld();
        StoredSettings::SetInt(LevelManager::LevelIndexKey, 4); // level 5
        BuildGame(c.remote);
        UIInGameButton& income = *Priced("IncomeButton");
        ASSERT_EQ(income.buttonId, 3);
        income.LoadState();
        StoredSettings::DeleteKey("ButtonLevel3");
        StoredSettings::DeleteKey("5ButtonLevel3");
        income.SaveState();
        EXPECT_TRUE(StoredSettings::HasKey(c.key)) << c.key;
        EXPECT_EQ(StoredSettings::HasKey("5ButtonLevel3") + StoredSettings::HasKey("ButtonLevel3"), 1)
            << c.key;
        scene.reset();
    }
}

TEST_F(UIInGameButtonTest, ExternalApplyUpgradeLeavesMoneyLevelAndPrice) {
    Play(3);
    UIInGameButton& addBall = *Priced("AddBallButton");
    addBall.ExternalApplyUpgrade();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 3);
    EXPECT_EQ(addBall.buttonLevel(), 0);
    EXPECT_EQ(addBall.GetCurrentPrice(), 10);
    EXPECT_EQ(Balls(0)[1], 1);
}

// The free merge's advert was started when a merge applied; a paid merge in the same frame moved
// the cursor to a system whose last merge test failed (its tuple from an older test, its merge
// level the "none" sentinel). The reward must test again and grant nothing rather than merge
// three balls that are no triple into a level that overflows.
TEST_F(UIInGameButtonTest, AFreeMergeRewardTestsAgainWhenItArrives) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 1); // level 2: two systems
    Play(0, R"({"free_rw_upgrade_available":true})");
    BallSystemController& controller = *BallSystemController::Instance();
    controller.AddNewBallSystem();
    BallAdder& first = *controller.ballSystems()[0]->ballAdder;
    BallAdder& second = *controller.ballSystems()[1]->ballAdder;
    second.AddBall();
    second.AddBall();
    ASSERT_TRUE(controller.CanMergeBalls()); // only the second system has a triple
    controller.MergeBalls();
    Seconds(2.0);
    second.AddBall();
    second.AddBall(); // a level-2 ball and two level-1 balls: no triple
    first.AddBall();
    first.AddBall();
    ASSERT_TRUE(controller.CanMergeBalls());  // the first system's triple
    controller.MergeBalls();                  // the paid merge; the cursor moves on
    ASSERT_FALSE(controller.CanMergeBalls()); // the second fails, the first is merging
    const std::vector<int> secondBefore = Balls(1);

    auto* offer = Object("FreeMergeButton")->GetComponent<FreeRwUpgradeButton>();
    offer->Open();
    AdController::Instance()->testMode = true; // the reward arrives at once
    ASSERT_TRUE(offer->gameObject().GetComponent<orbit::Button>()->Click());
    Seconds(2.0);
    EXPECT_EQ(Balls(1), secondBefore);
    EXPECT_EQ(Balls(0)[0], 2); // the paid merge alone
    for (int level : Balls(1))
        EXPECT_LE(level, BallAdder::MaxBallLevel);
}

// Stored levels at the ends of the range must neither overflow on a purchase nor price an upgrade
// below zero.
TEST_F(UIInGameButtonTest, StoredLevelsAreReadWithinTheRangeAndPurchasesStopAtTheTop) {
    StoredSettings::SetInt("ButtonLevel0", 2147483647);
    StoredSettings::SetInt("ButtonLevel4", 2147483647);
    StoredSettings::SetInt("ButtonLevel1", -8);
    Play(2147483647);
    UIInGameButton& addBall = *Priced("AddBallButton");
    EXPECT_EQ(addBall.buttonLevel(), UIInGameButton::kMaxButtonLevel);
    EXPECT_EQ(Priced("MergeButton")->buttonLevel(), 0);
    for (const char* name : {"AddBallButton", "AddSystemButton"}) {
        EXPECT_GE(Priced(name)->GetCurrentPrice(), 0) << name;
        EXPECT_NE(Priced(name)->priceText->text.rfind('-', 0), 0u) << Priced(name)->priceText->text;
    }
    ASSERT_TRUE(Tap("AddBallButton"));
    EXPECT_EQ(addBall.buttonLevel(), UIInGameButton::kMaxButtonLevel);
    addBall.SaveState();
    EXPECT_EQ(Setting("ButtonLevel0"), UIInGameButton::kMaxButtonLevel);
}

// Each priced button, right after a purchase, shows its next price and can be pressed only when the
// money left reaches it; before the mend it kept the price just paid and stayed pressable, and a
// second press bought the next level below its price and clamped the money at zero.
TEST_F(UIInGameButtonTest, APurchaseShowsTheNextPriceAndTestsItAgainstTheMoneyLeft) {
    struct Case {
        const char* button;
        int levelId;    // level 2 has a second system to add
        int extraBalls; // three equal balls for a merge
    };
    const Case cases[] = {
        {"AddBallButton", 1, 0}, {"MergeButton", 1, 2},     {"AddRingButton", 1, 0},
        {"IncomeButton", 1, 0},  {"AddSystemButton", 2, 0},
    };
    // The level started with the case's balls; the button.
    auto start = [this](const Case& c) -> UIInGameButton& {
        scene.reset();
        UseFreshWorld();
        BuildGame();
        locator->levelManager->LoadLevel(c.levelId);
        Frames(1);
        EXPECT_TRUE(Tap("PlayButton")) << c.button;
        for (int i = 0; i < c.extraBalls; ++i)
            BallSystemController::Instance()->ballSystems()[0]->ballAdder->AddBall();
        return *Priced(c.button);
    };
    for (const Case& c : cases) {
        // A first run with money to spare finds the price paid and the one after it (the income
        // button's depends on the price before).
        UIInGameButton& probe = start(c);
        const int paid = probe.GetCurrentPrice();
        SetMoney(1000000000);
        ASSERT_TRUE(Tap(c.button)) << c.button;
        const int next = probe.GetCurrentPrice();
        ASSERT_LT(paid, next) << c.button;
        for (const bool nextAffordable : {false, true}) {
            UIInGameButton& button = start(c);
            const int left = nextAffordable ? next : next - 1;
            SetMoney(paid + left);
            ASSERT_TRUE(Tap(c.button)) << c.button;

            EXPECT_EQ(CurrencyManager::CurrentCurrency(), left) << c.button;
            EXPECT_EQ(button.priceText->text, Helpers::GetTextFromInt(next)) << c.button;
            EXPECT_EQ(button.interactable(), nextAffordable && button.IsUpgradeApplicable()) << c.button;
            if (!nextAffordable) {
                EXPECT_FALSE(Tap(c.button)) << c.button;
                EXPECT_EQ(CurrencyManager::CurrentCurrency(), left) << c.button;
                EXPECT_EQ(button.buttonLevel(), 1) << c.button;
            }
        }
    }
}

TEST_F(UIInGameButtonTest, TheFreeOfferOpensOnlyAfterThirtySecondsForAnApplicableUpgrade) {
    Play(0, R"({"free_rw_upgrade_available":true,"ball_coefficients":"1000000*10*15.1"})");
    UIObject* offer = Priced("AddBallButton")->freeRwButton;
    ASSERT_NE(offer, nullptr);
    CurrencyManager::AddCurrency(0);
    EXPECT_FALSE(offer->gameObject().activeSelf());
    Seconds(31);
    CurrencyManager::AddCurrency(0);
    EXPECT_TRUE(offer->gameObject().activeSelf());
    SetMoney(1000000); // affordable: the offer closes
    EXPECT_FALSE(offer->gameObject().activeSelf());
}

// After a free upgrade no offer opens on any button for the operator's interval, and the offers
// already open close.
TEST_F(UIInGameButtonTest, AFreeUpgradeHoldsEveryOfferForTheInterval) {
    Play(0, R"({"free_rw_upgrade_available":true,"free_rw_upgrade_interval":180,)"
            R"("ball_coefficients":"1000000*10*15.1","income_coefficients":"1000000*10*15.1"})");
    Seconds(31);
    CurrencyManager::AddCurrency(0);
    UIObject* ball = Priced("AddBallButton")->freeRwButton;
    UIObject* income = Priced("IncomeButton")->freeRwButton;
    ASSERT_TRUE(ball && income);
    ASSERT_TRUE(ball->gameObject().activeSelf());
    ASSERT_TRUE(income->gameObject().activeSelf());
    ASSERT_TRUE(Tap("FreeAddBallButton"));
    Frames(2); // the advert plays
    for (double seconds : {1.0, 170.0}) {
        Seconds(seconds);
        CurrencyManager::AddCurrency(0);
        EXPECT_FALSE(ball->gameObject().activeSelf()) << seconds;
        EXPECT_FALSE(income->gameObject().activeSelf()) << seconds;
    }
    Seconds(10);
    CurrencyManager::AddCurrency(0);
    EXPECT_TRUE(ball->gameObject().activeSelf());
}

TEST_F(UIInGameButtonTest, DisablingSavesThePlainKeyAndLeavesTheEvents) {
    Play(100);
    ASSERT_TRUE(Tap("AddBallButton"));
    EventManager::OnLevelWin.Invoke(); // hides the in-game screen
    EXPECT_EQ(StoredSettings::GetInt("ButtonLevel0", -1), 1);
    // Disabled, it no longer follows the money.
    SetMoney(1000);
    EXPECT_EQ(Priced("AddBallButton")->priceText->text, "35"); // the price after the purchase
    EXPECT_FALSE(Tap("AddBallButton"));
}

// A blocked upgrade says why on its button; the price label keeps its text and colour where there
// is a next purchase (none at the top: "MAX" shows no price), and nothing of the game's state moves.
TEST_F(UIInGameButtonTest, ABlockedUpgradeShowsWhyWhileThePriceStays) {
    struct Case {
        const char* button;
        int levelId;
        void (*block)(BallSystemController&);
        const char* caption;
        bool applicableAtFirst = true; // one level-1 ball has nothing to merge with
        bool priced = true;            // a price is drawn beside the caption
    };
    const Case cases[] = {
        {"AddBallButton", 1,
         [](BallSystemController& c) {
             for (int level : {4, 4, 3, 3, 2, 2, 1})
                 c.AddBallLevel(level); // 4,4,3,3,2,2,1,1
         },
         "FULL"},
        {"MergeButton", 1,
         [](BallSystemController& c) {
             for (int level : {4, 4, 3, 3, 2, 2, 1})
                 c.AddBallLevel(level);
         },
         "NO MATCH", false},
        {"AddRingButton", 1,
         [](BallSystemController& c) {
             while (c.CanAddBallCircle())
                 c.AddBallCircle();
         },
         "MAX", true, false},
        {"IncomeButton", 1,
         [](BallSystemController& c) {
             while (c.CanIncreaseBallCircleLevel())
                 c.IncreaseBallCircleLevel();
         },
         "MAX", true, false},
        {"AddSystemButton", 2,
         [](BallSystemController& c) {
             while (c.CanAddBallSystem())
                 c.AddNewBallSystem();
         },
         "MAX", true, false},
    };
    for (const Case& c : cases) {
        scene.reset();
        UseFreshWorld();
        BuildGame();
        locator->levelManager->LoadLevel(c.levelId);
        Frames(1);
        ASSERT_TRUE(Tap("PlayButton")) << c.button;
        SetMoney(1000000000);
        UIInGameButton& button = *Priced(c.button);
        EXPECT_EQ(Shown(std::string(c.button) + "Caption"), !c.applicableAtFirst) << c.button << " at first";

        c.block(*BallSystemController::Instance());
        SetMoney(1000000000);
        const std::string price = button.priceText->text;
        const int level = button.buttonLevel();
        EXPECT_FALSE(button.interactable()) << c.button;
        ASSERT_TRUE(Shown(std::string(c.button) + "Caption")) << c.button;
        EXPECT_EQ(button.blockedCaptionText->text, c.caption) << c.button;
        EXPECT_EQ(price, Helpers::GetTextFromInt(button.GetCurrentPrice())) << c.button;
        EXPECT_EQ(PriceColor(button).r, 1.0f) << c.button << ": the price keeps its white";
        EXPECT_EQ(button.priceText->enabled(), c.priced) << c.button;
        // Poor or rich, the caption stays while the upgrade does not apply.
        SetMoney(0);
        EXPECT_EQ(button.blockedCaptionText->text, c.caption) << c.button;
        EXPECT_EQ(button.priceText->text, price) << c.button;
        EXPECT_EQ(button.buttonLevel(), level) << c.button;
    }
}

// A first start is kept from its first purchase on, and again when the walk-through ends, not only
// by the periodic save a minute in.
TEST_F(UIInGameButtonTest, TheFirstPurchaseAndTheTutorialsEndAreSavedAtOnce) {
    BuildGame("{}", false);
    ASSERT_TRUE(Tap("PlayButton"));
    GameManager& manager = *locator->gameManager;
    ASSERT_EQ(manager.saveCount(), 0);
    ASSERT_TRUE(Tap("AddBallButton"));
    Frames(1);
    EXPECT_EQ(manager.saveCount(), 1);
    EXPECT_EQ(StoredSettings::GetInt(CurrencyManager::CurrencyKey, -1), CurrencyManager::CurrentCurrency());
    EXPECT_EQ(StoredSettings::GetInt("ButtonLevel0", -1), 1);
    Frames(1);
    ASSERT_TRUE(Tap("AddRingButton"));
    Frames(1);
    ASSERT_TRUE(Tap("AddBallButton"));
    Frames(1);
    EXPECT_EQ(manager.saveCount(), 1) << "one purchase save per start";
    ASSERT_TRUE(Tap("MergeButton")); // the walk-through's last step
    Frames(2);
    EXPECT_EQ(manager.saveCount(), 2);
    EXPECT_EQ(StoredSettings::GetInt("ButtonLevel1", -1), 1) << "the merge that ended it is in";
}

// The win card counts the level's own earnings and time, also across a restart (as after a save
// carried over by its code): not "Earned 0 in 0:01".
TEST_F(UIInGameButtonTest, TheWinCardCountsTheWholeLevelAcrossARestart) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    CurrencyManager::AddCurrency(500);
    Seconds(10);
    locator->gameManager->SaveGameState();
    scene.reset(); // a new start on the same save
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    CurrencyManager::AddCurrency(200);
    Seconds(5);
    EventManager::OnLevelWin.Invoke();
    Seconds(2); // the count-up has run
    auto* celebration = scene->FindObjectOfType<UIWinCelebration>(true);
    ASSERT_NE(celebration, nullptr);
    EXPECT_GE(celebration->earned(), 700)
        << "the 500 before the restart and the 200 after, with the balls' income";
    EXPECT_EQ(celebration->earnedText->text, UIWinCelebration::EarnedLine(celebration->earned(), 15));
}

// While three balls merge, their slots are neither free nor matched: the add-ball and merge buttons
// wait without a word, and say why again once the merge has played.
TEST_F(UIInGameButtonTest, NoCaptionWhileAMergePlays) {
    Play(1000000000);
    BallSystemController& controller = *BallSystemController::Instance();
    for (int level : {1, 1, 1, 2, 2, 2, 3})
        controller.AddBallLevel(level); // every slot taken, with matches
    SetMoney(1000000000);
    ASSERT_TRUE(Shown("AddBallButtonCaption"));
    ASSERT_TRUE(Tap("MergeButton"));
    ASSERT_TRUE(controller.IsMerging());
    SetMoney(1000000000);
    EXPECT_FALSE(Shown("AddBallButtonCaption")) << "not FULL: the merge frees two slots";
    EXPECT_FALSE(Shown("MergeButtonCaption")) << "not NO MATCH: the merge is under way";
    EXPECT_TRUE(Priced("AddBallButton")->priceText->enabled());
    Seconds(3);
    ASSERT_FALSE(controller.IsMerging());
    EXPECT_FALSE(Shown("AddBallButtonCaption")) << "two slots free";
    EXPECT_TRUE(Priced("AddBallButton")->interactable());
}
