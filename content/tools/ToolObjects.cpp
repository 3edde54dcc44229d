#include "content/tools/ToolObjects.h"

#include "content/tools/CaptureCursor.h"
#include "game/core/DebugConsoleHost.h"
#include "tools/DebugOptions.h"

void BuildToolObjects(orbit::Scene& scene) {
    // Inside the scene's build, before any of its objects wakes and reads the stored settings.
    DebugOptions::FinishPendingReset();
    orbit::platform::DebugConsole& console = DebugConsoleHost::Console();
    console.SetStartupHook(&DebugOptions::OnConsoleStarted);
    if (CaptureCursorRequested()) BuildCaptureCursorCanvas(scene);
}
