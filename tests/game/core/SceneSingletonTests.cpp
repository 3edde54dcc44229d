/*
 * Checks how the two singleton bases find, make and replace their instance in a scene, using two
 * empty classes derived from them. Each test starts and ends with a fresh world, so no instance
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "game/core/PersistentSceneSingleton.h"
#include "game/core/SceneSingleton.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {
class Spinner : public SceneSingleton<Spinner> {};
class Keeper : public PersistentSceneSingleton<Keeper> {};
} // namespace

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override { UseFreshWorld(); }
};

TEST_F(SceneSingletonTest, TwoInTheSceneGiveTheFirstAndOneErrorPerSearch) {
    Scene scene;
    auto* first = scene.CreateGameObject("A")->AddComponent<Spinner>();
    scene.CreateGameObject("B")->AddComponent<Spinner>();
    // Capturing starts once both copies exist, so the count covers the searches alone.
    LogCapture log;
    EXPECT_EQ(Spinner::Instance(), first);
    EXPECT_EQ(Spinner::Instance(), first); // found: no second search
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("There is more than one"));
    EXPECT_TRUE(log.Contains("Spinner"));
}

TEST_F(SceneSingletonTest, NoneInTheSceneMakesOneAndADestroyedOneIsReplaced) {
    Scene scene;
    Spinner* made = Spinner::Instance();
    ASSERT_NE(made, nullptr);
    Object::Destroy(&made->gameObject());
    // Destroy only marks the object; the tick lets the removal happen before Instance() is asked
    // again.
    scene.Tick(1.0 / 60.0);
    Spinner* again = Spinner::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Spinner>().size(), 1u);
}

TEST_F(SceneSingletonTest, APersistentSecondCopyDestroysItself) {
    Scene scene;
    auto* first = scene.CreateGameObject("Keeper")->AddComponent<Keeper>();
    GameObject* secondObject = scene.CreateGameObject("Keeper 2");
    secondObject->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(first->gameObject().survivesSceneLoad());
    // No tick has run, so the second copy is still there, but already marked for removal.
    EXPECT_TRUE(secondObject->isPendingDestroy());
}
