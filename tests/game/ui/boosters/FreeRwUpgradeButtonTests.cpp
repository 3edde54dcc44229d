/*
 * Checks that a watched advert applies an upgrade for free, and that a failed one applies nothing.
 * A counting upgrade stands in the scene with the offer button as its child, and the two refer to
 * each other. Clicking the offer runs the advert, and the outcome is read from the counter, the
 * balance, the button level and the reported events.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "game/ui/boosters/FreeRwUpgradeButton.h"
#include "game/ui/shop/UIInGameButton.h"
#include "support/BoosterTestScene.h"

namespace {

// An upgrade that only counts how often it was applied.
class CountingUpgrade : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override { return true; }
    void ApplyUpgrade() override { ++applied; }
    // Above the 400 the fixture pays in, so the upgrade could not be bought with the money at
    // hand.
    std::int32_t GetCurrentPrice() override { return 1000; }
    int applied = 0;
};

class FreeUpgradeOffer : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        // The two components point at each other, so both links are set before EndBuild() and the
        // first frame.
        scene->BeginBuild();
        orbit::GameObject* upgradeObject = scene->CreateGameObject("TestUpgradeButton");
        upgrade = upgradeObject->AddComponent<CountingUpgrade>();
        upgrade->button() = upgradeObject->AddComponent<orbit::Button>();
        orbit::GameObject* offerObject = scene->CreateGameObject("FreeTestUpgradeButton", upgradeObject);
        offerObject->AddComponent<orbit::Button>();
        offer = offerObject->AddComponent<FreeRwUpgradeButton>();
        offer->uIInGameButton = upgrade;
        offer->rwSourceString = "Test_free_upgrade";
        upgrade->freeRwButton = offer;
        scene->EndBuild();
        Frames(1);
        CurrencyManager::AddCurrency(400);
    }
    CountingUpgrade* upgrade = nullptr;
    FreeRwUpgradeButton* offer = nullptr;
};

TEST_F(FreeUpgradeOffer, RewardAppliesOnceWithoutMoneyOrLevelAndCloses) {
    offer->Open();
    // In test mode the reward arrives inside Click(), so the checks follow without running a
    // frame.
    ads->testMode = true;
    const int levelBefore = upgrade->buttonLevel();
    ASSERT_TRUE(offer->gameObject().GetComponent<orbit::Button>()->Click());
    EXPECT_EQ(upgrade->applied, 1);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 400);
    EXPECT_EQ(upgrade->buttonLevel(), levelBefore);
    EXPECT_FALSE(offer->gameObject().activeSelf());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Test_free_upgrade_rw_watched"}));
}

TEST_F(FreeUpgradeOffer, FailedAdvertAppliesNothing) {
    offer->Open();
    ASSERT_TRUE(services->SetAdsMode("fail"));
    offer->gameObject().GetComponent<orbit::Button>()->Click();
    Frames(2);
    EXPECT_EQ(upgrade->applied, 0);
    // The offer stays open after a failure and can be tapped again.
    EXPECT_TRUE(offer->gameObject().activeSelf());
}

} // namespace
