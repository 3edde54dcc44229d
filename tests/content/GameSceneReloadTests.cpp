#include <gtest/gtest.h>

#include <string>

#include "../game/level/LevelFixture.h"
#include "content/BuildList.h"
#include "game/ui/screens/UIBannerManager.h"

namespace {

int CountNamed(const orbit::Scene& scene, const std::string& name) {
    int count = 0;
    for (orbit::GameObject* root : scene.roots())
        count += root->name() == name ? 1 : 0;
    return count;
}

class GameSceneReload : public LevelGameTest {};

// The debug console's reset reloads the game scene; what survives a load must not drag the
// screens along with it.
TEST_F(GameSceneReload, ReloadingTheGameSceneLeavesOneCopyOfEveryScreen) {
    BuildGame();
    ASSERT_NE(UIBannerManager::Instance(), nullptr);
    scene->SetBuildList(BuildList());
    scene->LoadScene(1);
    Frames(2);
    EXPECT_EQ(CountNamed(*scene, "GameCanvas"), 1);
    EXPECT_EQ(CountNamed(*scene, "UIBannerManager"), 1);
    EXPECT_EQ(scene->FindObjectsOfType<UIBannerManager>(true).size(), 1u);
}

} // namespace
