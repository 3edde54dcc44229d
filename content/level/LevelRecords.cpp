#include "content/level/LevelRecords.h"

#include "content/balls/BallSystemTemplates.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

using namespace orbit;

namespace {

// Ball images of the five ball looks, shared by every level.
std::vector<std::string> BallSprites(const std::string& theme) {
    std::vector<std::string> sprites;
    for (int level = 1; level <= 5; ++level)
        sprites.push_back("ball_" + theme + "_" + std::to_string(level));
    return sprites;
}

const Prefab& MeadowTemplate() {
    static const Prefab prefab("LevelMeadow", [](GameObject& root) {
        BuildBallSystemController(root, {{&OneSidedSystemPrefab(), {0, 0, 0}, {}}});
    });
    return prefab;
}

const Prefab& FoundryTemplate() {
    static const Prefab prefab("LevelFoundry", [](GameObject& root) {
        // One above the other: a portrait screen has the room for two systems upright.
        BuildBallSystemController(root, {
                                            {&FullRingSystemPrefab(), {0, 5, 0}, {}},
                                            {&PedalSystemPrefab(), {0, -5, 0}, {}},
                                        });
    });
    return prefab;
}

const Prefab& CarnivalTemplate() {
    static const Prefab prefab("LevelCarnival", [](GameObject& root) {
        // The swinging system keeps its centre on z = 0, where its direction changer looks. The
        // level opens on the one-sided system: a lone ball on a swing barely reaches a ring
        // without taps, and the level would start without income.
        // A triangle, the first two side by side and the third under them, is the tightest
        // arrangement of three that keeps the balls big on a narrow screen.
        BuildBallSystemController(root, {
                                            {&OneSidedSystemPrefab(), {-5, 4.3f, 0}, {}},
                                            {&WheelSystemPrefab(), {5.1f, 4.3f, 0}, {}},
                                            {&SwingingSystemPrefab(), {0, -4.3f, 0}, {}},
                                        });
    });
    return prefab;
}

LevelData MakeMeadow() {
    LevelData data;
    data.name = "Meadow";
    data.levelTemplate = &MeadowTemplate();
    data.cameraPos = Vector3(0.0f, 10.0f, -20.0f);
    data.cameraRot = Vector3(26.5f, 0.0f, 0.0f);
    data.skyBoxMat = {"SkyMeadow", Color(0.42f, 0.68f, 0.95f), Color(0.86f, 0.95f, 0.88f)};
    data.levelUIData.addBallSprite = "icon_add_ball";
    data.levelUIData.mergeSprite = "icon_merge";
    data.levelUIData.addRingSprite = "icon_ring";
    data.levelUIData.addBallString = "ADD BALL";
    data.levelUIData.mergeString = "MERGE";
    data.levelUIData.addRingString = "ADD RING";
    data.levelUIData.addRingIconHeight = 66.0f;
    data.levelUIData.ballSprites = BallSprites("meadow");
    return data;
}

LevelData MakeFoundry() {
    LevelData data;
    data.name = "Foundry";
    data.levelTemplate = &FoundryTemplate();
    data.cameraPos = Vector3(0.0f, 14.0f, -30.0f);
    data.cameraRot = Vector3(25.0f, 0.0f, 0.0f);
    data.skyBoxMat = {"SkyFoundry", Color(0.55f, 0.35f, 0.25f), Color(0.95f, 0.75f, 0.5f)};
    data.levelUIData.addBallSprite = "icon_add_ball_gear";
    data.levelUIData.mergeSprite = "icon_merge_gear";
    data.levelUIData.addRingSprite = "icon_ring_full";
    data.levelUIData.addBallString = "NEW BALL";
    data.levelUIData.mergeString = "FORGE";
    data.levelUIData.addRingString = "ADD HOOP";
    data.levelUIData.addRingIconHeight = 72.0f;
    data.levelUIData.ballSprites = BallSprites("foundry");
    return data;
}

LevelData MakeCarnival() {
    LevelData data;
    data.name = "Carnival";
    data.levelTemplate = &CarnivalTemplate();
    data.cameraPos = Vector3(0.0f, 22.0f, -44.0f);
    data.cameraRot = Vector3(6.0f, 0.0f, 0.0f);
    data.skyBoxMat = {"SkyCarnival", Color(0.25f, 0.12f, 0.4f), Color(0.95f, 0.55f, 0.7f)};
    data.levelUIData.addBallSprite = "icon_add_ball_star";
    data.levelUIData.mergeSprite = "icon_merge_star";
    data.levelUIData.addRingSprite = "icon_ring_pedal";
    data.levelUIData.addBallString = "ADD RIDER";
    data.levelUIData.mergeString = "COMBINE";
    data.levelUIData.addRingString = "ADD GATE";
    data.levelUIData.addRingIconHeight = 60.0f;
    data.levelUIData.ballSprites = BallSprites("carnival");
    return data;
}

} // namespace

const std::vector<const LevelData*>& LevelRecords() {
    static const LevelData meadow = MakeMeadow();
    static const LevelData foundry = MakeFoundry();
    static const LevelData carnival = MakeCarnival();
    static const std::vector<const LevelData*> records = {&meadow, &foundry, &carnival};
    return records;
}

void AddLevelRecords(LevelManager& levelManager) {
    levelManager._levelDataList = LevelRecords();
}
