/*
 * Pairs each scene's name with its builder; position is the index.
 */
#include "content/BuildList.h"

#include "content/GameScene.h"
#include "content/loading/LoadingScene.h"

std::vector<orbit::SceneDefinition> BuildList() {
    return {
        {"Loading", BuildLoadingScene},
        {"Game", BuildGameScene},
    };
}
