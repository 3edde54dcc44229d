/*
 * Checks delayed openings of UI elements: the manager takes an element and a delay, lists a
 * coroutine for it, and opens the element when the time is up. A level win, a step back or an
 * explicit reset empties the list and cancels what is pending. The same fixture then serves the
 * tests of a decline control that shows three seconds after its pop-up opens.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"

#include "game/core/EventManager.h"
#include "game/ui/UIObject.h"
#include "game/ui/boosters/UICoroutineManager.h"
#include "game/ui/popups/NoThanksButton.h"
#include "tests/game/level/LevelFixture.h"

class UICoroutineManagerTest : public LevelGameTest {
protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        BuildGame();
        ASSERT_TRUE(Tap("PlayButton"));
        manager = locator->UICoroutineManager;
        element = Element("Offer");
    }
    // Creates a hidden element under the game canvas, so that an active object later means the
    // manager or the test opened it.
    UIObject* Element(const std::string& name) {
        orbit::GameObject* object = scene->CreateGameObject(name, Object("GameCanvas"));
        auto* ui = object->AddComponent<UIObject>();
        object->SetActive(false);
        return ui;
    }
    static bool Open(const UIObject* ui) { return ui->gameObject().activeSelf(); }

    UICoroutineManager* manager = nullptr;
    UIObject* element = nullptr;
};

TEST_F(UICoroutineManagerTest, StartOffersWaitFifteenSecondsMoreDuringTheTutorial) {
    for (bool tutorial : {false, true}) {
        // The flag has to be set before scheduling, since the 15 extra seconds are decided in that
        // call: 120 becomes 135.
        locator->tutorialController->isTutorialPlaying = tutorial;
        const double start = orbit::Time::timeAsDouble();
        manager->SetUIObjectAtStart(element, 120.0f);
        locator->tutorialController->isTutorialPlaying = false; // the extension is kept anyway
        const double expected = tutorial ? 135.0 : 120.0;
        // Looks 0.1 seconds before and 0.1 seconds after the expected moment, which pins the delay
        // down from both sides.
        Seconds(expected - 0.1);
        EXPECT_FALSE(Open(element)) << tutorial;
        Seconds(0.2);
        EXPECT_TRUE(Open(element)) << tutorial << " after " << orbit::Time::timeAsDouble() - start;
        // Hidden again so that the second pass does not start with an open element.
        element->Close();
    }
}

TEST_F(UICoroutineManagerTest, AWinOrAStepBackCancelsEveryPendingOpening) {
    UIObject* other = Element("Other");
    manager->SetUIObjectAtStart(element, 20.0f);
    manager->OpenUIAfterSecoonds(30.0f, other);
    Seconds(10);
    EventManager::OnLevelWin.Invoke();
    // The list is empty as soon as the event returns, with no frame needed.
    EXPECT_TRUE(manager->coroutines().empty());
    // Passes both due times, 20 and 30 seconds, so a routine that had survived would have opened
    // its element.
    Seconds(40);
    EXPECT_FALSE(Open(element));
    EXPECT_FALSE(Open(other));

    // Scheduling works again after a reset; this time the step back has to cancel it.
    manager->OpenUIAfterSecoonds(5.0f, other);
    EventManager::OnPreviousLevel.Invoke();
    Seconds(10);
    EXPECT_FALSE(Open(other));
}

TEST_F(UICoroutineManagerTest, AFinishedOpeningStaysListedUntilTheReset) {
    manager->OpenUIAfterSecoonds(1.0f, element);
    Seconds(2);
    EXPECT_TRUE(Open(element));
    // The list tells what was started, not what is still waiting, so its size cannot be used as a
    // count of pending openings.
    EXPECT_EQ(manager->coroutines().size(), 1u);
    manager->ResetCoroutines(); // stopping a finished routine is harmless
    EXPECT_TRUE(manager->coroutines().empty());
}

TEST_F(UICoroutineManagerTest, AnElementDestroyedBeforeItsOpeningIsSkipped) {
    UIObject* other = Element("Other");
    manager->OpenUIAfterSecoonds(1.0f, element);
    manager->OpenUIAfterSecoonds(1.5f, other);
    // Unlike the raw pointer, this reference can be tested after the object is destroyed.
    orbit::Ref<UIObject> gone(element);
    orbit::Object::Destroy(&element->gameObject());
    orbit::LogCapture log;
    Seconds(2);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(Open(other)) << "the openings after the skipped one still run";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, orbit::LogLevel::Error) << line.text;
}

// The decline control: the first child of the component's object.
class NoThanksButtonTest : public UICoroutineManagerTest {
protected:
    void SetUp() override {
        UICoroutineManagerTest::SetUp();
        popUp = element;
        // The holder sits under the pop-up, so it goes active and inactive together with it. Its
        // child is made before the component, which takes that first child as its button.
        holder = scene->CreateGameObject("NoThanksHolder", &popUp->gameObject());
        control = scene->CreateGameObject("NoThanks", holder);
        control->AddComponent<orbit::Button>();
        control->SetActive(false);
        noThanks = holder->AddComponent<NoThanksButton>();
        noThanks->uiObjectToClose = popUp;
    }
    UIObject* popUp = nullptr;
    orbit::GameObject* holder = nullptr;
    orbit::GameObject* control = nullptr;
    NoThanksButton* noThanks = nullptr;
};

TEST_F(NoThanksButtonTest, TheControlShowsThreeSecondsAfterTheOpeningAndStays) {
    popUp->Open();
    EXPECT_EQ(noThanks->button, control);
    // The two waits surround the three-second delay at 2.9 and 3.1 seconds.
    Seconds(2.9);
    EXPECT_FALSE(control->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(control->activeSelf());
    ASSERT_TRUE(control->GetComponent<orbit::Button>()->Click());
    EXPECT_FALSE(Open(popUp));
    popUp->Open();
    EXPECT_TRUE(control->activeSelf()); // visible at once the second time
}

TEST_F(NoThanksButtonTest, ClosingThePopUpEndsTheWait) {
    popUp->Open();
    Seconds(1);
    popUp->Close();
    // Well past three seconds: the wait begun by the opening must not finish while the pop-up is
    // closed.
    Seconds(5);
    EXPECT_FALSE(control->activeSelf());
}
