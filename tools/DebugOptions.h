#pragma once
// The game's options in the debug console: an amount, an action that grants that much money and an
// action that wipes the stored settings and reloads the game scene (the save store is kept).
//
// The console calls OnConsoleStarted once, when it is initialised (the game manager does that only
// with the remote switch "sr_debugger_on"); before that no DebugOptions exists and no option runs.
#include <string>

#include "engine/Event.h"
#include "engine/World.h"

namespace orbit::platform {
class DebugConsole;
}

class DebugOptions {
public:
    static constexpr const char* kCategory = "Orbit Merge";
    // Option names, as the console lists them and `script` invokes them.
    static constexpr const char* kAmountOption = "AddCurrencyAmount";
    static constexpr const char* kAddCurrencyOption = "AddCurrency";
    static constexpr const char* kResetSaveOption = "ResetSave";
    static constexpr int kGameSceneIndex = 1;

    static DebugOptions* Current();

    int AddCurrencyAmount() const { return _addCurrencyAmount; }
    void SetAddCurrencyAmount(int value) { _addCurrencyAmount = value; } // raises nothing

    // Carries the changed property's name, for the console to refresh.
    orbit::Event<std::string> PropertyChanged;

    void AddCurrency();
    // Wipes the stored settings and reloads the game scene. The objects of the scene being replaced
    // save their state as they go (button levels, money), so the game scene's builder calls
    // FinishPendingReset, which wipes those saves again before anything of the new scene reads them.
    void ResetSave();
    static void FinishPendingReset();

    // The console's start-up hook: a new container becomes Current and its options are registered.
    static void OnConsoleStarted(orbit::platform::DebugConsole& console);

private:
    int _addCurrencyAmount = 0;
    static inline orbit::HeldValue<bool> _resetPending;
};
