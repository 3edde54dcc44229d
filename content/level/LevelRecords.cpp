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
    static const Prefab kPrefab("LevelMeadow", [](GameObject& root) {
        BuildBallSystemController(root, {{&OneSidedSystemPrefab(), {0, 0, 0}, {}}});
    });
    return kPrefab;
}

const Prefab& FoundryTemplate() {
    static const Prefab kPrefab("LevelFoundry", [](GameObject& root) {
        // One above the other: a portrait screen has the room for two systems upright.
        BuildBallSystemController(root, {
                                            {&FullRingSystemPrefab(), {0, 5, 0}, {}},
                                            {&PedalSystemPrefab(), {0, -5, 0}, {}},
                                        });
    });
    return kPrefab;
}

const Prefab& CarnivalTemplate() {
    static const Prefab kPrefab("LevelCarnival", [](GameObject& root) {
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
    return kPrefab;
}

// One row per level design, in id order: what tells one level's record from another's.
struct LevelRow {
    const char* name;
    const Prefab& (*levelTemplate)();
    Vector3 cameraPos;
    Vector3 cameraRot;
    const char* skyName;
    Color skyTop;
    Color skyBottom;
    const char* addBallSprite;
    const char* mergeSprite;
    const char* addRingSprite;
    const char* addBallString;
    const char* mergeString;
    const char* addRingString;
    float addRingIconHeight;
    const char* ballTheme;
};

// clang-format off
constexpr LevelRow kLevelRows[] = {
    {"Meadow", MeadowTemplate, {0.0f, 10.0f, -20.0f}, {26.5f, 0.0f, 0.0f},
     "SkyMeadow", Color(0.42f, 0.68f, 0.95f), Color(0.86f, 0.95f, 0.88f),
     "icon_add_ball", "icon_merge", "icon_ring", "ADD BALL", "MERGE", "ADD RING", 66.0f, "meadow"},
    {"Foundry", FoundryTemplate, {0.0f, 14.0f, -30.0f}, {25.0f, 0.0f, 0.0f},
     "SkyFoundry", Color(0.55f, 0.35f, 0.25f), Color(0.95f, 0.75f, 0.5f),
     "icon_add_ball_gear", "icon_merge_gear", "icon_ring_full", "NEW BALL", "FORGE", "ADD HOOP", 72.0f, "foundry"},
    {"Carnival", CarnivalTemplate, {0.0f, 22.0f, -44.0f}, {6.0f, 0.0f, 0.0f},
     "SkyCarnival", Color(0.25f, 0.12f, 0.4f), Color(0.95f, 0.55f, 0.7f),
     "icon_add_ball_star", "icon_merge_star", "icon_ring_pedal", "ADD RIDER", "COMBINE", "ADD GATE", 60.0f, "carnival"},
};
// clang-format on

LevelData Make(const LevelRow& row) {
    LevelData data;
    data.name = row.name;
    data.levelTemplate = &row.levelTemplate();
    data.cameraPos = row.cameraPos;
    data.cameraRot = row.cameraRot;
    data.skyBoxMat = {row.skyName, row.skyTop, row.skyBottom};
    LevelUIData& ui = data.levelUIData;
    ui.addBallSprite = row.addBallSprite;
    ui.mergeSprite = row.mergeSprite;
    ui.addRingSprite = row.addRingSprite;
    ui.addBallString = row.addBallString;
    ui.mergeString = row.mergeString;
    ui.addRingString = row.addRingString;
    ui.addRingIconHeight = row.addRingIconHeight;
    ui.ballSprites = BallSprites(row.ballTheme);
    return data;
}

} // namespace

const std::vector<const LevelData*>& LevelRecords() {
    static const std::vector<LevelData> kLevels = [] {
        std::vector<LevelData> made;
        for (const LevelRow& row : kLevelRows)
            made.push_back(Make(row));
        return made;
    }();
    static const std::vector<const LevelData*> kRecords = [] {
        std::vector<const LevelData*> pointers;
        for (const LevelData& level : kLevels)
            pointers.push_back(&level);
        return pointers;
    }();
    return kRecords;
}

void AddLevelRecords(LevelManager& levelManager) {
    levelManager.levelDataList() = LevelRecords();
}
