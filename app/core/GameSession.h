#pragma once
// One run of the game headless (or under the window's driver): the storage on save.db in the data
// directory, the publisher services with the remote configuration, the seeded random generator and
// the scene with the build list, ticked at exactly dt = 1/60.
//
// Each start is a game of its own: a fresh world (GameWorld) made current on the calling thread
// until the shutdown, so sessions on two threads share nothing. Restart() is what a player's quit
// and relaunch does: the quit notification, the scene and the world torn down, then a fresh start
// on the same data directory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"

class SaveObserver;
class LocalPublisherServices;
namespace orbit::platform {
class SaveTransaction;
}

// The surface the game lays itself out for, in pixels: the window's size, or what the headless
// commands pretend to draw on (--window WxH).
struct WindowSize {
    int width = 540;
    int height = 960;
};

struct GameSessionOptions {
    std::string dataDir;      // --data-dir; empty: $ORBITMERGE_DATA_DIR, XDG, ~/.local/share
    std::string remoteConfig; // --remote-config; empty: remote-config.json in the data directory
    // The remote values played when neither --remote-config nor the data directory gives a file
    // (the window: the published ones); empty: none, every key at its built-in default.
    std::string fallbackRemoteConfig;
    std::uint64_t seed = 1;
    std::string adsMode;                  // --ads; empty: the network's default
    bool captureCursor = false;           // --capture-cursor: the recording cursor's canvas is built
    bool inMemory = false;                // tests: no data directory at all
    std::string platform = "headless";    // what Application::platform() reports
    bool drawn = true;                    // false: nothing will draw the scene (Application::isDrawn)
    SaveObserver* saveObserver = nullptr; // told of every save (the crash campaign's); outlives the session
    WindowSize window;                    // --window WxH
    // The window: what the first start writes is one save, committed once the first frame is shown,
    // so the first frame never waits on the disk.
    bool holdSavesUntilShown = false;
    // Simulated players: their analytics ids come from this seed (0: the system's entropy), and
    // every event line goes to analyticsLines.
    std::uint64_t analyticsSeed = 0;
    std::function<void(const std::string&)> analyticsLines;
};

class GameSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Messages about storage and remote data go to `messages` (the program passes stderr).
    explicit GameSession(GameSessionOptions options, std::ostream* messages = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the storage, the services and the scene, and loads build-list index 0.
    void Start();
    void Tick();
    void Frames(int count);
    // Each notification's saves are one transaction.
    void Pause();
    void Resume();
    void Quit();
    void Restart();
    // The first frame is on screen: the start-up's held save commits (holdSavesUntilShown).
    void FirstFrameShown();
    // Quits (once) and tears everything down; the destructor calls it too.
    void Shutdown();

    bool started() const { return static_cast<bool>(_scene); }
    orbit::Scene& scene() { return *_scene; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    bool persistent() const { return _persistent; }
    // Another game holds the data directory: this one plays in memory and writes nothing there.
    bool heldElsewhere() const { return _heldElsewhere; }
    int restarts() const { return _restarts; }
    const WindowSize& window() const { return _options.window; }

    // The simulated advert outcome asked for by --ads or `ads MODE`.
    const std::string& adsMode() const { return _options.adsMode; }
    void SetAdsMode(const std::string& mode);

    // What the driver adds to every start of this session, in the game's fresh world (run after the
    // storage and services are set, before the first scene loads): the window's link opener, the
    // advert network's settings.
    using StartHook = std::function<void(GameSession&)>;
    void AddStartHook(StartHook hook) { _startHooks.push_back(std::move(hook)); }

private:
    // An import asked for in the game (platform::SaveCode::RequestImport): quit, import, start.
    void ImportAndRestart(const std::string& code);
    void OpenStorage();
    void OpenServices();
    void SendAsOneSave(const char* moment, const std::function<void()>& send);
    void Say(const std::string& message);

    GameSessionOptions _options;
    std::ostream* _messages;
    std::vector<StartHook> _startHooks;
    std::unique_ptr<orbit::World> _world;          // the game's, from the start to the shutdown
    std::unique_ptr<orbit::World::Scope> _inWorld; // current on the thread that started it
    std::unique_ptr<orbit::Scene> _scene;
    LocalPublisherServices* _services = nullptr; // held by PublisherServices until the next start
    std::unique_ptr<orbit::platform::SaveTransaction> _startUpSave; // held until the first frame is shown
    std::filesystem::path _dataDir;
    bool _persistent = false;
    bool _heldElsewhere = false;
    bool _quitSent = false;
    int _restarts = 0;
};
