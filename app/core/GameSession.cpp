#include "app/core/GameSession.h"

#include "app/core/SaveObserver.h"

#include "content/BuildList.h"
#include "content/GameWorld.h"
#include "content/PublishedRemoteConfig.h"
#include "content/services/LocalPublisherServices.h"
#include "content/tools/CaptureCursor.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "platform/AnalyticsSession.h"
#include "platform/AnalyticsSink.h"
#include "platform/DataDirectory.h"
#include "platform/Database.h"
#include "platform/JsonLinesFile.h"
#include "platform/RemoteConfigFile.h"
#include "platform/SaveCode.h"
#include "platform/SaveTransaction.h"
#include "platform/Storage.h"
#ifdef __EMSCRIPTEN__
#include "platform/WebAnalyticsTransport.h"
using AnalyticsTransport = orbit::platform::WebAnalyticsTransport;
#else
#include "platform/HttpAnalyticsTransport.h"
using AnalyticsTransport = orbit::platform::HttpAnalyticsTransport;
#endif

#include <chrono>

using namespace orbit;

GameSession::GameSession(GameSessionOptions options, std::ostream* messages)
    : _options(std::move(options)), _messages(messages) {}

GameSession::~GameSession() {
    Shutdown();
}

void GameSession::Say(const std::string& message) {
    if (_messages) *_messages << "orbitmerge: " << message << '\n';
}

void GameSession::OpenStorage() {
    _persistent = false;
    _heldElsewhere = false;
    _dataDir.clear();
    if (!_options.inMemory) _dataDir = platform::DataDirectory::Resolve(_options.dataDir);
    if (_dataDir.empty()) {
        if (!_options.inMemory)
            Say("no data directory could be found (no --data-dir, $ORBITMERGE_DATA_DIR, $XDG_DATA_HOME or "
                "$HOME); "
                "the game runs in memory and progress will not be kept.");
        platform::Storage::Use(platform::Database::OpenInMemory());
        return;
    }
    // Open() prints its own messages (damaged file moved aside, in-memory fallback).
    auto database = platform::Database::Open(_dataDir);
    _persistent = database->IsPersistent();
    _heldElsewhere = database->Origin() == platform::DatabaseOrigin::HeldByAnotherGame;
    platform::Storage::Use(std::move(database));
}

void GameSession::OpenServices() {
    platform::RemoteConfigFile remote;
    if (!_options.remoteConfig.empty())
        remote = platform::RemoteConfigFile::FromFile(_options.remoteConfig, true);
    else if (std::error_code ec;
             !_dataDir.empty() &&
             std::filesystem::exists(_dataDir / platform::RemoteConfigFile::kFileName, ec))
        remote = platform::RemoteConfigFile::FromFile(_dataDir / platform::RemoteConfigFile::kFileName);
    else if (!_options.fallbackRemoteConfig.empty())
        remote = platform::RemoteConfigFile::FromText(_options.fallbackRemoteConfig,
                                                      PublishedRemoteConfig::kSource);
    // An experiment's variant follows the install id, which the first start makes.
    remote.ChooseVariant(
        platform::AnalyticsSession::InstallIdOf(platform::Storage::Current(), _options.analyticsSeed));
    auto services = std::make_unique<LocalPublisherServices>(std::move(remote));
    if (!_dataDir.empty() && !_heldElsewhere) // the other game owns the folder's files
        services->UseAnalyticsFile(
            std::make_shared<platform::JsonLinesFile>(_dataDir / platform::AnalyticsSink::kFileName));
    if (!_options.adsMode.empty()) services->SetAdsMode(_options.adsMode);
    platform::AnalyticsRecorderOptions analytics;
    analytics.appVersion = ORBIT_VERSION;
    analytics.platform = _options.platform;
    analytics.seed = _options.analyticsSeed;
    analytics.onLine = _options.analyticsLines;
    services->ConfigureAnalytics(std::move(analytics));
    // Only a game on its own data directory sends: the simulated players and the tuner never do.
    if (!_options.inMemory && !_heldElsewhere)
        services->UseAnalyticsTransport([] { return std::make_unique<AnalyticsTransport>(); });
    _services = services.get();
    PublisherServices::Use(std::move(services));
}

void GameSession::Start() {
    if (_scene) return;
    _world = std::make_unique<GameWorld>(); // nothing of a game before reaches this one
    _inWorld = std::make_unique<World::Scope>(*_world);
    Application::SetPlatform(_options.platform);
    Application::SetDrawn(_options.drawn);
    Application::SetPlaying(true);
    OpenStorage();
    // An observer keeps its own transactions: none is held around them.
    if (_options.holdSavesUntilShown && !_options.saveObserver)
        _startUpSave = std::make_unique<platform::SaveTransaction>();
    OpenServices();
    Random::InitState(_options.seed);
    Screen::SetSize(_options.window.width, _options.window.height);
    SetCaptureCursorRequested(_options.captureCursor);
    for (const StartHook& hook : _startHooks)
        hook(*this);
    if (_options.saveObserver) _options.saveObserver->Started();
    _quitSent = false;
    _scene = std::make_unique<Scene>();
    _scene->SetBuildList(BuildList());
    _scene->LoadScene(0);
}

void GameSession::Tick() {
    if (!_scene) Start();
    Input::BeginFrame();
    _scene->Tick(kFrameSeconds);
    platform::Storage::Current().AfterFrame(); // the save writer's acknowledgements and failures
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    _services->UpdateAnalytics(std::chrono::duration<double>(now).count(), &LevelManager::GetCurrentLevel);
    if (_options.saveObserver) _options.saveObserver->AfterFrame(*_scene);
    if (auto code = platform::SaveCode::TakeRequestedImport()) ImportAndRestart(*code);
}

void GameSession::ImportAndRestart(const std::string& code) {
    if (!_persistent) {
        Say("the save code was not imported: this run keeps no save on disk.");
        return;
    }
    Shutdown(); // the quit saves the game as it stands; the import's backup keeps that
    {
        auto database = platform::Database::Open(_dataDir);
        Say(platform::SaveCode::Import(*database, code).message);
    }
    ++_restarts;
    Start();
}

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Tick();
}

// The game manager, the ball systems and every priced button save their parts on pause, resume
// and quit; one transaction makes them one save, so a kill never keeps money of one moment with
// balls of another. To a save observer the notification is a checkpoint of its own.
void GameSession::SendAsOneSave(const char* moment, const std::function<void()>& send) {
    FirstFrameShown(); // a notification's save is a save of its own
    if (_options.saveObserver) _options.saveObserver->Checkpoint("play");
    {
        platform::SaveTransaction save;
        send();
    }
    if (_options.saveObserver) _options.saveObserver->Checkpoint(moment);
}

void GameSession::FirstFrameShown() {
    _options.holdSavesUntilShown = false; // a restart's start is not held: its frames are already shown
    _startUpSave.reset();                 // commits
}

// A paused or quitting game may be ended by the system without another word: its save is on disk
// before the notification returns (no frame is drawn meanwhile, so the wait is never seen).
void GameSession::Pause() {
    if (!_scene) return;
    SendAsOneSave("pause", [this] { _scene->SendApplicationPause(true); });
    platform::Storage::Current().WaitForWriter();
}

void GameSession::Resume() {
    if (_scene) SendAsOneSave("resume", [this] { _scene->SendApplicationPause(false); });
}

void GameSession::Quit() {
    if (!_scene || _quitSent) return;
    _quitSent = true;
    SendAsOneSave("quit", [this] { _scene->SendApplicationQuit(); });
    platform::Storage::Current().WaitForWriter();
}

void GameSession::Shutdown() {
    if (!_scene) return;
    Quit();
    SendAsOneSave("quit", [this] { _scene.reset(); }); // the buttons' last saves as they are disabled
    if (_options.saveObserver) _options.saveObserver->Ended();
    _inWorld.reset();
    _world.reset(); // closes the database: every finished save is on disk
}

void GameSession::Restart() {
    Shutdown();
    ++_restarts;
    Start();
}

void GameSession::SetAdsMode(const std::string& mode) {
    _options.adsMode = mode;
    if (started()) PublisherServices::Instance().SetAdsMode(mode);
}
