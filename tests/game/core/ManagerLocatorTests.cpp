/*
 * Checks how the manager locator registers itself, how calls through it behave when a service is
 * missing, and how the game's events reach their handlers. The locator is found through one static
 * instance, and its slots are plain members that have to be filled in. The event test uses
 * listeners that write down each call, so it can compare what arrived and in which order. Both
 * parts depend on a fresh world to clear what an earlier test left in the statics.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

class ManagerLocatorTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override { UseFreshWorld(); }
};

TEST_F(ManagerLocatorTest, RegistersOnCreationAndALaterOneReplacesIt) {
    Scene scene;
    EXPECT_EQ(ManagerLocator::Instance(), nullptr);
    auto* first = scene.CreateGameObject("A")->AddComponent<ManagerLocator>();
    EXPECT_EQ(ManagerLocator::Instance(), first);
    // The first locator still exists here; the newer one simply takes over the instance.
    auto* second = scene.CreateGameObject("B")->AddComponent<ManagerLocator>();
    EXPECT_EQ(ManagerLocator::Instance(), second);
}

TEST_F(ManagerLocatorTest, ReadsEmptyOnceItsObjectIsDestroyed) {
    Scene scene;
    auto* object = scene.CreateGameObject("ManagerLocator");
    object->AddComponent<ManagerLocator>();
    Object::Destroy(object);
    scene.Tick(1.0 / 60.0);
    // The static must not go on pointing at the destroyed component. It is read after a full
    // frame, so the test does not require it to be cleared by the Destroy call itself.
    EXPECT_EQ(ManagerLocator::Instance(), nullptr);
}

// A missing service is a silent one: no locator, or a locator whose slot is empty, answers with the
// caller's fallback and ignores what it is told.
TEST_F(ManagerLocatorTest, AMissingServiceIsSilentAndARegisteredOneAnswers) {
    enum class Setup { NoLocator, EmptySlot, Registered };
    for (Setup setup : {Setup::NoLocator, Setup::EmptySlot, Setup::Registered}) {
        SCOPED_TRACE(static_cast<int>(setup));
        UseFreshWorld();
        // The scene lives for one round only, so a locator from one setup cannot answer in the
        // next.
        Scene scene;
        GameObject* holder = scene.CreateGameObject("GameManager");
        holder->SetActive(false); // not awake: no timers, no loading
        GameManager* game = holder->AddComponent<GameManager>();
        if (setup != Setup::NoLocator) {
            auto* locator = scene.CreateGameObject("ManagerLocator")->AddComponent<ManagerLocator>();
            // In the EmptySlot round a locator exists but this pointer stays unset, which must
            // behave just like having no locator.
            if (setup == Setup::Registered) locator->gameManager = game;
        }
        const bool registered = setup == Setup::Registered;
        // The count is read directly from the manager, so the test also sees whether a call that
        // should be dropped got through.
        const int before = game->saveCount();
        // Tell is given the slot and the method as member pointers, so it can check the locator
        // and then the slot before it calls.
        ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::SaveGameState);
        EXPECT_EQ(game->saveCount(), before + (registered ? 1 : 0));
        // A save count is never negative, so -1 can only be the fallback.
        EXPECT_EQ(ManagerLocator::Ask(&ManagerLocator::gameManager, &GameManager::saveCount, -1),
                  registered ? before + 1 : -1);
        EXPECT_EQ(ManagerLocator::Find(&ManagerLocator::gameManager), registered ? game : nullptr);
    }
}

namespace {
struct Listener {
    // Each listener keeps its own list, so the order is checked within a listener and not between
    // the two.
    std::vector<std::string> calls;
    void OnReset() { calls.push_back("reset"); }
    void OnMerged(int level) { calls.push_back("merged " + std::to_string(level)); }
    void OnFeedback(std::string text) { calls.push_back("feedback " + text); }
};
} // namespace

TEST_F(ManagerLocatorTest, EventsRunTheirHandlersInOrderAndResetDropsThem) {
    Listener a, b;
    EventManager::OnLevelReset.Add(&a, &Listener::OnReset);
    EventManager::OnLevelReset.Add(&b, &Listener::OnReset);
    EventManager::OnBallMerged.Add(&a, &Listener::OnMerged);
    EventManager::OnVisualFeedback.Add(&b, &Listener::OnFeedback);
    EventManager::OnLevelReset.Invoke();
    EventManager::OnBallMerged.Invoke(4);
    EventManager::OnVisualFeedback.Invoke("x2");
    EXPECT_EQ(a.calls, (std::vector<std::string>{"reset", "merged 4"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"reset", "feedback x2"}));

    // Only this one pair is removed: a stays at 2 calls, while b receives the event again and
    // reaches 3.
    EventManager::OnLevelReset.Remove(&a, &Listener::OnReset);
    EventManager::OnLevelReset.Invoke();
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(b.calls.size(), 3u);

    // b still listens to two events and a to one, so the reset has real handlers to drop. Handlers
    // left behind would point at these local listeners after the test.
    UseFreshWorld();
    // These five events share one type and fit in one list; the two that carry a value have other
    // types and are checked separately.
    for (auto* e : {&EventManager::OnLevelReset, &EventManager::OnLevelStart, &EventManager::OnLevelWin,
                    &EventManager::OnPreviousLevel, &EventManager::OnSaveGameState})
        EXPECT_FALSE(e->HasSubscribers());
    EXPECT_FALSE(EventManager::OnBallMerged.HasSubscribers());
    EXPECT_FALSE(EventManager::OnVisualFeedback.HasSubscribers());
}
