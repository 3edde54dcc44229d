#pragma once
// The run's one debug console. The game manager initialises it when the remote switch asks for it;
// the console's game-side options are added to it by the tools.
#include "platform/DebugConsole.h"

class DebugConsoleHost {
public:
    static orbit::platform::DebugConsole& Console();
    static bool IsActive() { return Console().IsInitialized(); }

    DebugConsoleHost() = delete;
};
