/*
 * Starts each test in a fresh world with a newly built scene, and takes both down afterwards.
 * SetUp gives the publisher layer to PublisherServices and keeps a plain pointer to it, through
 * which the event and call helpers read what was recorded. Time moves when a test calls Frames or
 * Seconds, since SetUp itself ticks nothing. A fixture that needs more objects calls this SetUp
 * first and then opens a second build on the same scene.
 */
#pragma once
// A game scene cut down to what adverts, pacing, analytics and boosters talk to: the locator with
// remote values, game manager, interstitial pacing and analytics, a local publisher layer whose
// records the tests read, and an advert controller. Frames are the engine's fixed 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/services/LocalPublisherServices.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/effects/AudioListener.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/services/AdController.h"
#include "game/services/EventController.h"
#include "game/services/InterstitialController.h"
#include "game/services/LevelClickInfoManager.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

class BoosterTestScene : public ::testing::Test {
protected:
    // The order matters: the world comes first, so that what follows is made in it, then the
    // publisher layer, then the components that talk to it.
    void SetUp() override {
        UseFreshWorld();
        auto local = std::make_unique<LocalPublisherServices>();
        // Taken before the move below, which leaves `local` null.
        services = local.get();
        PublisherServices::Use(std::move(local));
        scene = std::make_unique<orbit::Scene>();
        scene->BeginBuild();
        managers = scene->CreateGameObject("Managers");
        locator = managers->AddComponent<ManagerLocator>();
        remote = managers->AddComponent<RemoteConfigManager>();
        gameManager = managers->AddComponent<GameManager>();
        interstitial = managers->AddComponent<InterstitialController>();
        analytics = managers->AddComponent<EventController>();
        locator->remoteConfigManager = remote;
        locator->gameManager = gameManager;
        locator->interstitialController = interstitial;
        locator->eventManager = analytics;
        adsObject = scene->CreateGameObject("AdController");
        ads = adsObject->AddComponent<AdController>();
        // Copied once, before the build ends. A test that wants test mode must set testModeAtStart
        // before this SetUp runs; a later change does not reach the controller.
        ads->testMode = testModeAtStart;
        scene->EndBuild();
    }

    void TearDown() override {
        // The scene goes while its own world is still current, so whatever its objects do on their
        // way out happens there and not in the next world.
        scene.reset();
        UseFreshWorld();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Tick(1.0 / 60.0);
    }
    // Rounds to the nearest frame, so a product just under a whole number loses no frame: 0.5 s
    // gives 30 frames, 0.01 s (0.6) gives 1 and 0.005 s (0.3) gives none.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // The stored level index is the level number minus one.
    static void SetLevelNumber(int level) {
        orbit::platform::StoredSettings::SetInt(LevelManager::LevelIndexKey, level - 1);
    }

    // The outcome events in order; offers shown and taken, the session's and the level start's
    // events have tests of their own (EventNamesWithOffers).
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const std::string& name : EventNamesWithOffers())
            if (!EndsWith(name, "_offer_shown") && !EndsWith(name, "_offer_taken") &&
                name != "session_start" && name != "level_started")
                names.push_back(name);
        return names;
    }
    std::vector<std::string> EventNamesWithOffers() const {
        std::vector<std::string> names;
        for (const auto& e : services->analytics().Recorded())
            names.push_back(e.name);
        return names;
    }
    static bool EndsWith(const std::string& text, const std::string& end) {
        // The size test must come first: with a text shorter than `end` the subtraction would wrap
        // round and compare would throw.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // Searches from the newest event back. The result points into the recorded list and is null
    // when no event has that name, so check it before use.
    const orbit::platform::AnalyticsEvent* LastEvent(const std::string& name) const {
        const auto& recorded = services->analytics().Recorded();
        for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // rfind with position 0 matches at the start alone: "show" counts "show x" but not "reshow".
    // An empty prefix counts every call.
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : services->adNetwork().Calls())
            if (call.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    bool testModeAtStart = false;
    // Not owned; PublisherServices holds the object.
    LocalPublisherServices* services = nullptr;
    std::unique_ptr<orbit::Scene> scene;
    orbit::GameObject* managers = nullptr;
    orbit::GameObject* adsObject = nullptr;
    ManagerLocator* locator = nullptr;
    RemoteConfigManager* remote = nullptr;
    GameManager* gameManager = nullptr;
    InterstitialController* interstitial = nullptr;
    EventController* analytics = nullptr;
    AdController* ads = nullptr;
};
