/*
 * Plays purchases of the income upgrade through a built game and checks the price chain, the
 * stored last price and the analytics event. Each price is derived from the one charged before it,
 * so the button has to carry that price along with its level. The tests tap the button as a player
 * would, then compare the money, the button's fields and the stored settings.
 */
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/ui/shop/UIIncomeButton.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::StoredSettings;

class UIIncomeButtonTest : public LevelGameTest {};

TEST_F(UIIncomeButtonTest, PricesGrowFromTheLastPriceCharged) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    SetMoney(100000);
    auto& income = *Priced<UIIncomeButton>("IncomeButton");
    // From the second on, each price is twice the last plus 40: 2*20+40 = 80, 2*80+40 = 200, and
    // so on to 2*3800+40 = 7640.
    const int prices[] = {20, 80, 200, 440, 920, 1880, 3800, 7640};
    int money = 100000;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(income.GetCurrentPrice(), prices[i]) << i;
        ASSERT_TRUE(Tap("IncomeButton")) << i;
        money -= prices[i];
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), money) << i;
        EXPECT_EQ(income.priceBefore, prices[i]);
    }
    EXPECT_EQ(Rings(0).currentBallCircleLevel(), 9);
}

// The stored 5000 is loaded into priceBefore, yet has no part in the price while the button's
// level is 0.
TEST_F(UIIncomeButtonTest, LevelZeroCostsTheBaseWhateverTheLastPriceWas) {
    StoredSettings::SetInt(UIIncomeButton::kLastIncomePriceKey, 5000);
    BuildGame();
    auto& income = *Priced<UIIncomeButton>("IncomeButton");
    EXPECT_EQ(income.priceBefore, 5000);
    EXPECT_EQ(income.GetCurrentPrice(), 20);
}

TEST_F(UIIncomeButtonTest, TheLastPriceIsStoredWhenTheButtonIsDisabled) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    SetMoney(1000);
    ASSERT_TRUE(Tap("IncomeButton"));
    ASSERT_TRUE(Tap("IncomeButton"));
    EXPECT_FALSE(StoredSettings::HasKey(UIIncomeButton::kLastIncomePriceKey));
    // Winning hides the in-game screen and so disables the button, which is when the key is
    // written; 80 is the second price paid, after 20.
    EventManager::OnLevelWin.Invoke();
    EXPECT_EQ(StoredSettings::GetInt(UIIncomeButton::kLastIncomePriceKey, 0), 80);
}

TEST_F(UIIncomeButtonTest, APurchaseSendsItsEventLikeEveryUpgrade) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    SetMoney(1000);
    auto& services = static_cast<LocalPublisherServices&>(PublisherServices::Instance());
    const std::size_t before = services.analytics().Recorded().size();
    ASSERT_TRUE(Tap("IncomeButton"));
    ASSERT_EQ(services.analytics().Recorded().size(), before + 1);
    const auto& event = services.analytics().Recorded().back();
    EXPECT_EQ(event.name, "income");
    ASSERT_EQ(event.params.size(), 1u);
    EXPECT_EQ(event.params[0].name, "upgrade_level");
    // std::get throws if the parameter holds another type, so this also fixes it as a 64-bit
    // integer; the value is the level after the purchase.
    EXPECT_EQ(std::get<std::int64_t>(event.params[0].value), 1);
}
