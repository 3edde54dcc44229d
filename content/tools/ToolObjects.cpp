#include "content/tools/ToolObjects.h"

#include "content/tools/CaptureCursor.h"
#include "game/core/DebugConsoleHost.h"
#include "tools/DebugOptions.h"

void BuildToolObjects(orbit::Scene& scene) {
    orbit::platform::DebugConsole& console = DebugConsoleHost::Console();
    // A console that has not started yet (a fresh run) must not find the last run's options.
    if (!console.IsInitialized()) DebugOptions::ResetStatics();
    console.SetStartupHook(&DebugOptions::OnConsoleStarted);
    if (CaptureCursorRequested()) BuildCaptureCursorCanvas(scene);
}
