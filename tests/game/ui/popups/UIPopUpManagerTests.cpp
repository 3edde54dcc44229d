/*
 * Checks the pop-up queue on a running level with panels made for the tests. Open adds a panel to
 * the queue and shows it when it is at the head; Close removes the head, whichever panel it is
 * called on, and shows the next one. An upgrades panel also hides the in-game screen and holds
 * interstitials while it is shown. The last test covers the delayed opening and closing of a
 * single element, which does not use the queue.
 */
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/services/InterstitialController.h"
#include "game/ui/popups/UICloseUpgradesPopUpPanel.h"
#include "game/ui/popups/UIPopUpManager.h"
#include "game/ui/popups/UIPopUpPanel.h"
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
    // The component is added while the object is active and the object is hidden afterwards, so
    // every panel starts closed under the canvas.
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

TEST_F(UIPopUpManagerTest, PanelsShowOneAtATimeFirstComeFirstServed) {
    a->Open();
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(InGame());
    EXPECT_FALSE(InterAvailable());
    b->Open();
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
    // The shown panel stays in the queue until it is closed, so A on screen and B waiting count as
    // two.
    EXPECT_EQ(queue->queueCount(), 2);

    // Closing through the waiting panel closes the one at the head.
    b->Close();
    EXPECT_FALSE(Visible(a));
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(InGame());
    EXPECT_FALSE(InterAvailable());
    b->Close();
    EXPECT_FALSE(Visible(b));
    EXPECT_TRUE(InGame());
    EXPECT_TRUE(InterAvailable());
    EXPECT_EQ(queue->queueCount(), 0);
}

TEST_F(UIPopUpManagerTest, ClosingAPanelRestoresTheScreenBeforeTheNextOneTakesItAway) {
    a->Open();
    b->Open();
    int shownBetween = 0;
    // The in-game screen comes back (its buttons re-initialise) before B hides it again.
    auto* probe = Object("InGameUI");
    struct Watch : orbit::Component {
        int* count = nullptr;
        void OnEnable() override { ++*count; }
    };
    // The in-game screen is hidden while A is open, so OnEnable first runs when the screen
    // returns, after count has been set.
    probe->AddComponent<Watch>()->count = &shownBetween;
    a->Close();
    EXPECT_EQ(shownBetween, 1);
    EXPECT_FALSE(InGame());
}

TEST_F(UIPopUpManagerTest, CloseWithAnEmptyQueueDoesNothing) {
    queue->Dequeue();
    a->Close();
    EXPECT_EQ(queue->queueCount(), 0);
    EXPECT_TRUE(InGame());
}

TEST_F(UIPopUpManagerTest, OpeningTheHeadAgainQueuesItTwice) {
    auto* plain = Panel<RecordingPanel>("Plain");
    // The first Open shows the panel and the second, finding it at the head, shows it again: two
    // openings. The first Close removes one entry and opens the other, the third opening; the
    // second Close empties the queue.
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
    // The win ends the level, and the panel opened after it is not kept for later: the queue stays
    // empty.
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

    // Close deactivates the element and drops the pending 2 s timer. Had the timer survived, it
    // would have closed the reopened element within the 3 s that follow.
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
