/*
 * Checks which hint object the manager shows for each hand gesture, and how it remembers the
 * levels whose tutorial was already asked for. The fixture gives a manager five plain scene
 * objects as its animations, and Shown() reads their active flags back as one vector. The
 * remembered levels are read from the stored settings.
 */
#include "game/ui/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Scene.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {

class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        manager = scene.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
        // The order of creation matters: the cases below find a hand by its place in this list, so
        // "Hand0" is the one HoldHand() must show.
        for (int i = 0; i < 5; ++i)
            manager->anims.push_back(scene.CreateGameObject("Hand" + std::to_string(i)));
    }
    void TearDown() override { UseFreshWorld(); }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* a : manager->anims)
            out.push_back(a->activeSelf());
        return out;
    }
    Scene scene;
    TutorialManager* manager = nullptr;
};

TEST_F(TutorialManagerTest, EachHandShowsItsOwnAnimationAlone) {
    struct Case {
        std::function<void(TutorialManager&)> open;
        int index;
    };
    const Case cases[] = {{[](TutorialManager& m) { m.HoldHand(); }, 0},
                          {[](TutorialManager& m) { m.SwipeHand(); }, 1},
                          {[](TutorialManager& m) { m.RotateHand(); }, 2},
                          {[](TutorialManager& m) { m.SwipeDownHand(); }, 3},
                          {[](TutorialManager& m) { m.InfinityHand(); }, 4}};
    // Nothing is closed between the cases, so opening SwipeHand() must also hide index 0, left on
    // by HoldHand().
    for (const Case& c : cases) {
        c.open(*manager);
        std::vector<bool> expected(5, false);
        expected[c.index] = true;
        EXPECT_EQ(Shown(), expected) << c.index;
    }
    manager->Close();
    EXPECT_EQ(Shown(), std::vector<bool>(5, false));
}

TEST_F(TutorialManagerTest, GetTutorialAnswersFalseOncePerLevel) {
    // The first question itself stores the flag, so asking changes the next answer; level 5 has a
    // key of its own and starts at false again.
    EXPECT_FALSE(manager->GetTutorial(4));
    EXPECT_TRUE(manager->GetTutorial(4));
    EXPECT_TRUE(manager->GetTutorial(4));
    EXPECT_EQ(orbit::platform::StoredSettings::GetInt("tutorial4", 0), 1);
    EXPECT_FALSE(manager->GetTutorial(5));
}

} // namespace
