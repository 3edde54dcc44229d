#pragma once
// A clean run for each test: every static reset, a fresh in-memory store, and a scene holding the
// game shell's managers as the game scene builds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/core/CoreManagers.h"
#include "content/services/LocalPublisherServices.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "platform/RemoteConfigFile.h"
#include "tests/support/FreshWorld.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override {
        scene.reset();
        UseFreshWorld();
    }

    // Remote data that the next RemoteConfigManager read sees.
    LocalPublisherServices& UseRemote(const std::string& json) {
        auto services =
            std::make_unique<LocalPublisherServices>(orbit::platform::RemoteConfigFile::FromText(json));
        LocalPublisherServices& ref = *services;
        PublisherServices::Use(std::move(services));
        return ref;
    }

    // Reads `json` the way the game scene does; returns the warnings printed meanwhile.
    std::vector<std::string> ReadRemote(const std::string& json) {
        orbit::LogCapture log;
        UseRemote(json);
        BuildShell();
        std::vector<std::string> warnings;
        for (const auto& line : log.Lines())
            if (line.level == orbit::LogLevel::Warning) warnings.push_back(line.text);
        return warnings;
    }

    // The shell as the game scene has it: locator, remote values, game manager, income multiplier,
    // level manager, money label.
    void BuildShell() {
        scene = std::make_unique<orbit::Scene>();
        scene->BeginBuild();
        locator = BuildManagerLocator(*scene);
        remote = BuildRemoteConfigManager(*scene, *locator);
        gameManager = BuildGameManager(*scene, *locator);
        stats = BuildStatsManager(*scene, *locator);
        levelManager = BuildLevelManager(*scene, *locator);
        moneyText = BuildMoneyText(*scene);
        scene->EndBuild();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Tick(1.0 / 60.0);
    }
    // Ticks until scaled game time reaches `seconds`.
    void AdvanceTo(double seconds) {
        while (orbit::Time::timeAsDouble() + 1e-9 < seconds)
            scene->Tick(1.0 / 60.0);
    }

    std::unique_ptr<orbit::Scene> scene;
    ManagerLocator* locator = nullptr;
    RemoteConfigManager* remote = nullptr;
    GameManager* gameManager = nullptr;
    StatsManager* stats = nullptr;
    LevelManager* levelManager = nullptr;
    UIMoneyText* moneyText = nullptr;
};
