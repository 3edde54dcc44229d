#include "content/BuildList.h"

#include "content/GameScene.h"
#include "engine/Component.h"

namespace {
// Stands in for the loading screen: opens the game scene at the end of the first frame.
class LoadGameOnStart : public orbit::Component {
public:
    void Start() override { scene().LoadScene("Game"); }
};

void BuildLoadingScene(orbit::Scene& scene) {
    scene.CreateGameObject("Loading")->AddComponent<LoadGameOnStart>();
}
} // namespace

std::vector<orbit::SceneDefinition> BuildList() {
    return {
        {"Loading", BuildLoadingScene},
        {"Game", BuildGameScene},
    };
}
