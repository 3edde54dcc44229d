#pragma once
// A fresh game scene with the managers the ball systems reach (locator, remote values, income
// multiplier) and helpers to build levels from the content templates and run frames.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/balls/BallSystemTemplates.h"
#include "content/core/CoreManagers.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"
#include "platform/SaveStore.h"
#include "tests/support/FreshWorld.h"

class BallScene : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        UseFreshWorld();
        scene = std::make_unique<orbit::Scene>();
        locator = BuildManagerLocator(*scene);
        remote = BuildRemoteConfigManager(*scene, *locator);
        stats = BuildStatsManager(*scene, *locator);
    }
    void TearDown() override {
        scene.reset();
        UseFreshWorld();
    }

    // A level with these systems; the controller loads whatever the save store holds.
    BallSystemController* BuildLevel(const std::vector<const orbit::Prefab*>& prefabs) {
        level = scene->CreateGameObject("Level");
        std::vector<BallSystemPlacement> placements;
        float x = 0.0f;
        for (const orbit::Prefab* p : prefabs) {
            placements.push_back({p, orbit::Vector3(x, 0, 0), orbit::Vector3()});
            x += 16.0f;
        }
        controller = BuildBallSystemController(*level, placements);
        return controller;
    }

    // A level rebuilt from saved records: one ball record per system (levels per slot, 0 empty).
    BallSystemController* BuildLevelWithRows(const std::vector<const orbit::Prefab*>& prefabs,
                                             const std::vector<std::vector<int>>& rows) {
        orbit::platform::SaveStore::SetInt("BallSystemCount", static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            BallStats stats;
            stats.ballLevels = rows[i];
            orbit::platform::SaveStore::SetRecord("BallStats" + std::to_string(i), stats.ToJson());
        }
        return BuildLevel(prefabs);
    }

    BallSystem& System(int i) { return *controller->ballSystems()[static_cast<std::size_t>(i)]; }
    BallAdder& Adder(int i) { return *System(i).ballAdder; }
    BallController& Slot(int system, int slot) {
        return *Adder(system).ballList()[static_cast<std::size_t>(slot)];
    }
    BallCircleAdder& Rings(int i) { return *System(i).ballCircleAdder; }
    BallMover& Mover(int i) { return *System(i).ballMover; }

    void StartLevel() {
        EventManager::OnLevelStart.Invoke();
        LevelManager::isLevelStarted = true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Tick(kDt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Puts balls of these levels (0: empty) into the slots of a system, as a saved record would.
    void FillRow(int system, const std::vector<int>& levels) {
        BallStats stats;
        stats.ballLevels = levels;
        Adder(system).GenerateBallsOnReset(stats);
    }
    std::vector<int> Row(int system) {
        std::vector<int> out;
        for (BallController* s : Adder(system).ballList())
            out.push_back(s->IsBallEnabled() ? s->GetCurrentBallLevel() : 0);
        return out;
    }

    std::unique_ptr<orbit::Scene> scene;
    ManagerLocator* locator = nullptr;
    RemoteConfigManager* remote = nullptr;
    StatsManager* stats = nullptr;
    orbit::GameObject* level = nullptr;
    BallSystemController* controller = nullptr;
};
