#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/services/InterstitialController.h"
#include "game/ui/UIPopUpManager.h"
#include "game/ui/UIPopUpPanel.h"
#include "game/ui/boosters/UICloseUpgradesPopUpPanel.h"
#include "tests/game/level/LevelFixture.h"

// A plain panel that records what the queue tells it.
class RecordingPanel : public UIPopUpPanel {
public:
    int opened = 0, closed = 0;
    void OpenFromQueue() override { ++opened; }
    void CloseFromQueue() override { ++closed; }
};

class UIPopUpManagerTest : public LevelGameTest {
protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        BuildGame();
        ASSERT_TRUE(Tap("PlayButton"));
        a = Panel<UICloseUpgradesPopUpPanel>("PanelA");
        b = Panel<UICloseUpgradesPopUpPanel>("PanelB");
        queue = locator->UIPopUpManager;
    }
    template <class T> T* Panel(const std::string& name) {
        orbit::GameObject* object = scene->CreateGameObject(name, Object("GameCanvas"));
        auto* panel = object->AddComponent<T>();
        object->SetActive(false);
        return panel;
    }
    static bool Visible(const UIObject* panel) { return panel->gameObject().activeSelf(); }
    bool InGame() const { return Shown("InGameUI"); }
    bool InterAvailable() const { return locator->interstitialController->interAvailable; }

    UICloseUpgradesPopUpPanel* a = nullptr;
    UICloseUpgradesPopUpPanel* b = nullptr;
    UIPopUpManager* queue = nullptr;
};

// One card at a time, first come first served; the upgrade row stays on screen beside them.
TEST_F(UIPopUpManagerTest, PanelsShowOneAtATimeFirstComeFirstServed) {
    a->Open();
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(InGame());
    EXPECT_FALSE(InterAvailable());
    b->Open();
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_EQ(queue->queueCount(), 2);

    // Closing through the waiting panel closes the one at the head.
    b->Close();
    EXPECT_FALSE(Visible(a));
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(InterAvailable());
    b->Close();
    EXPECT_FALSE(Visible(b));
    EXPECT_TRUE(InGame());
    EXPECT_TRUE(InterAvailable());
    EXPECT_EQ(queue->queueCount(), 0);
}

// Every card shares the queue: rate-us, the settings and the booster offers never stand together,
// and rate-us put away by its own controls lets the next card show.
TEST_F(UIPopUpManagerTest, RateUsAndSettingsWaitTheirTurnLikeTheOffers) {
    orbit::GameObject* rateUs = Object("RateUsPanel");
    orbit::GameObject* settings = Object("SettingsPanel");
    a->Open();
    ASSERT_TRUE(Visible(a));
    rateUs->GetComponent<UIPopUpPanel>()->Open();
    settings->GetComponent<UIPopUpPanel>()->Open();
    EXPECT_FALSE(rateUs->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    a->Close();
    EXPECT_TRUE(rateUs->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    ASSERT_TRUE(Tap("RateUsNotNowButton"));
    EXPECT_FALSE(rateUs->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    b->Open(); // an offer made while the settings are open waits for them
    EXPECT_FALSE(Visible(b));
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(Visible(b));
}

// An offer waiting behind another card when its level ends is dropped when its turn comes, and a
// shown one is put away by the win.
TEST_F(UIPopUpManagerTest, AWinPutsTheOffersAway) {
    a->Open();
    b->Open();
    EventManager::OnLevelWin.Invoke();
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_EQ(queue->queueCount(), 0);
    EXPECT_TRUE(InterAvailable());
}

TEST_F(UIPopUpManagerTest, CloseWithAnEmptyQueueDoesNothing) {
    queue->Dequeue();
    a->Close();
    EXPECT_EQ(queue->queueCount(), 0);
    EXPECT_TRUE(InGame());
}

TEST_F(UIPopUpManagerTest, OpeningTheHeadAgainQueuesItTwice) {
    auto* plain = Panel<RecordingPanel>("Plain");
    plain->Open();
    plain->Open();
    EXPECT_EQ(plain->opened, 2);
    plain->Close();
    EXPECT_EQ(plain->closed, 1);
    EXPECT_EQ(plain->opened, 3);
    plain->Close();
    EXPECT_EQ(plain->closed, 2);
    EXPECT_EQ(queue->queueCount(), 0);
    // A plain panel shows and hides nothing by itself.
    EXPECT_FALSE(plain->gameObject().activeSelf());
}

TEST_F(UIPopUpManagerTest, AnUpgradesPanelIsDroppedWhileNoLevelRuns) {
    EventManager::OnLevelWin.Invoke();
    a->Open();
    EXPECT_EQ(queue->queueCount(), 0);
    EXPECT_FALSE(Visible(a));
}

TEST_F(UIPopUpManagerTest, DelayedCloseWaitsGameTimeAndDeactivationCancelsIt) {
    auto* element = scene->CreateGameObject("Element", Object("GameCanvas"))->AddComponent<UIObject>();
    element->DelayedClose(2.0f);
    Seconds(1.9);
    EXPECT_TRUE(Visible(element));
    Seconds(0.2);
    EXPECT_FALSE(Visible(element));

    element->Open();
    element->DelayedClose(2.0f);
    element->Close();
    element->Open();
    Seconds(3);
    EXPECT_TRUE(Visible(element));

    element->Close();
    element->DelayedOpen(1.0f); // an inactive element cannot wait
    Seconds(2);
    EXPECT_FALSE(Visible(element));
}
