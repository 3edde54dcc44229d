#pragma once
// The real game, headless, for the reliability suites: an in-memory store (or a data directory),
// optional remote values, the script runner's commands, and a purchase helper.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "platform/SaveStore.h"
#include "platform/TempDir.h"

namespace reliability {

inline const std::vector<std::string>& PricedButtons() {
    static const std::vector<std::string> kNames = {"AddBallButton", "MergeButton",     "AddRingButton",
                                                    "IncomeButton",  "AddSystemButton", "NextLevelButton"};
    return kNames;
}

class GameRun {
public:
    // `remoteJson` empty: no remote data at all. `onDisk`: save.db (and its backups) in a fresh
    // data directory instead of memory.
    explicit GameRun(const std::string& remoteJson = {}, bool onDisk = false) {
        GameSessionOptions options;
        options.inMemory = !onDisk;
        if (onDisk) options.dataDir = (_dir / "data").string();
        if (!remoteJson.empty()) {
            options.remoteConfig = (_dir / "remote-config.json").string();
            orbit::platform::testing::WriteFile(options.remoteConfig, remoteJson);
        }
        _session = std::make_unique<GameSession>(options);
        _runner = std::make_unique<ScriptRunner>(*_session, _out, _err);
    }

    GameSession& session() { return *_session; }
    const orbit::platform::testing::TempDir& dir() const { return _dir; }

    // Opens storage and services and the loading scene; records set now are read by the level.
    void Start() { _session->Start(); }
    // Runs until the game scene is up (its locator registered), then presses play; false when
    // either fails.
    bool OpenGame() {
        if (!_session->started()) Start();
        for (int i = 0; i < 600 && !ManagerLocator::Instance(); ++i)
            _session->Tick();
        if (!ManagerLocator::Instance()) return false;
        _session->Frames(2);
        return Tap("PlayButton");
    }
    void Frames(int n) { _session->Frames(n); }

    bool Line(const std::string& line) {
        std::string error;
        if (_runner->RunLine(line, error)) return true;
        _lastError = error;
        return false;
    }
    // The last line the runner printed, without its line end.
    std::string LastPrinted() const {
        std::string text = _out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
    bool Tap(const std::string& name) {
        _out.str({});
        return Line("tap? " + name) && _out.str().find(": tapped") != std::string::npos;
    }
    // With plenty of money, taps priced buttons until one takes the click; its name, or empty.
    std::string BuySomething() {
        CurrencyManager::AddCurrency(1000000);
        Frames(1);
        for (const std::string& name : PricedButtons())
            if (name != "NextLevelButton" && Tap(name)) return name;
        return {};
    }
    const std::string& lastError() const { return _lastError; }

private:
    orbit::platform::testing::TempDir _dir;
    std::ostringstream _out, _err;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<ScriptRunner> _runner;
    std::string _lastError;
};

} // namespace reliability
