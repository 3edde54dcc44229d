#pragma once
// `orbitmerge play`: the game in a desktop window (GLFW, OpenGL 3.3 core / ES 3.0, OpenAL), driving
// the same GameSession as the headless commands: a fixed 1/60 s step that catches up with the
// clock, then one draw.
//
// Headless checks of the real window: with frames > 0 the window runs exactly that many frames
// (one step and one draw each, no waiting for the display), optionally playing a scenario's
// commands as the frames go by, writes the last frame to `screenshot` as PNG and exits.
#include <string>
#include <vector>

#include "app/core/GameSession.h"

struct WindowOptions {
    int frames = 0;            // --frames N: run N frames and exit (0: play until the window closes)
    std::string screenshot;    // --screenshot FILE.png: the last frame, written at exit
    std::string script;        // --script FILE: scenario commands run between frames
    int width = 540;           // --window WxH: the window's size in screen coordinates
    int height = 960;
    bool stats = false;        // --stats: print frame times, start-up time and peak memory at exit
};

// Takes the play options it knows out of `arguments` (so the rest can go to CommandLine::Parse).
// False with `error` set when one of them has a bad value.
bool TakeWindowOptions(std::vector<std::string>& arguments, WindowOptions& options, std::string& error);

int RunWindow(const GameSessionOptions& session, const WindowOptions& window = {});
