#pragma once
// `orbitmerge play`: the game in a desktop window (GLFW, OpenGL 3.3 core / ES 3.0, OpenAL), driving
// the same GameSession as the headless commands: a fixed 1/60 s step that catches up with the
// clock, then one draw.
//
// Headless checks of the real window: with frames > 0 the window runs exactly that many frames
// (one step and one draw each, no waiting for the display), optionally playing a scenario's
// commands as the frames go by, writes the last frame to `screenshot` as PNG and exits.
#include <string>

#include "app/core/GameSession.h"

namespace CLI {
class App;
}

struct WindowOptions {
    int frames = 0;         // --frames N: run N frames and exit (0: play until the window closes)
    std::string screenshot; // --screenshot FILE.png: the last frame, written at exit
    std::string script;     // --script FILE: scenario commands run between frames
    bool stats = false;     // --stats: print frame times, start-up time and peak memory at exit

    // A run no player watches (--frames in a build with the test hooks): no waiting for the
    // display, no focus pause, and a rating's store page recorded instead of opened. Elsewhere
    // --frames runs the frames exactly as a player's window would.
#ifdef ORBIT_TEST_HOOKS
    bool Unattended() const {
        return frames > 0;
    }
#else
    bool Unattended() const {
        return false;
    }
#endif
};

// Declares play's own options on `play`, read into `options`.
void AddWindowOptions(CLI::App& play, WindowOptions& options);

int RunWindow(const GameSessionOptions& session, const WindowOptions& window = {});
