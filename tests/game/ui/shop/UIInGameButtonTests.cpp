#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/ui/shop/ButtonStatusController.h"
#include "game/ui/shop/UIAddBallButton.h"
#include "game/ui/UIObject.h"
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
    // The text was set inside the last spend, before the level rose; the next money change
    // shows the new price.
    EXPECT_EQ(Priced("AddBallButton")->priceText->text, "75");
    EXPECT_EQ(Priced("AddBallButton")->GetCurrentPrice(), 130);
    CurrencyManager::AddCurrency(0);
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
        GameStatics::ResetAll();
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

TEST_F(UIInGameButtonTest, AClickRightAfterAPurchaseBuysTheNextLevelAndClampsTheMoney) {
    Play(10);
    UIInGameButton& addBall = *Priced("AddBallButton");
    ASSERT_TRUE(Tap("AddBallButton"));
    // Evaluated inside the spend with the old level's price 10 against money 0: not buyable.
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    EXPECT_FALSE(addBall.interactable());
    EXPECT_EQ(addBall.GetCurrentPrice(), 35);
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

TEST_F(UIInGameButtonTest, DisablingSavesThePlainKeyAndLeavesTheEvents) {
    Play(100);
    ASSERT_TRUE(Tap("AddBallButton"));
    EventManager::OnLevelWin.Invoke(); // hides the in-game screen
    EXPECT_EQ(StoredSettings::GetInt("ButtonLevel0", -1), 1);
    // Disabled, it no longer follows the money.
    SetMoney(1000);
    EXPECT_EQ(Priced("AddBallButton")->priceText->text, "10");
    EXPECT_FALSE(Tap("AddBallButton"));
}
