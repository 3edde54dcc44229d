// orbitmerge: the commands on one command line. The headless commands live in app/core; the window
// in app/window when this build has one.
#include <iostream>
#include <string>
#include <vector>

#include "app/core/CommandLine.h"
#include "app/core/SaveCommand.h"
#include "app/core/ScriptCommand.h"
#include "app/core/live/CollectCommand.h"
#include "app/core/live/ReportCommand.h"
#include "app/core/sim/SimCommand.h"
#include "app/core/tune/TuneCommand.h"

#ifdef ORBIT_HAS_WINDOW
#include "app/window/WindowMain.h"
#endif

namespace {
void AddPlay(CommandLine& line) {
#ifdef ORBIT_HAS_WINDOW
    // Static because the callback uses it without a capture and may run after AddPlay() has
    // returned; a local variable would be gone by then.
    static WindowOptions window;
    CLI::App& play = line.AddCommand("play", "open the game window (the default)", [&line] {
        GameSessionOptions session = line.SessionOptions();
        session.saveObserver = line.SaveReports(std::cout);
        return RunWindow(session, window);
    });
    AddWindowOptions(play, window);
#else
    // The command exists in this build too, so that the default command set in main() has
    // something to name; it prints the reason and returns the usage exit code.
    line.AddCommand("play", "open the game window (the default)", [] {
        std::cerr << "orbitmerge: this build has no window (it was built with ORBIT_BUILD_WINDOW=OFF); "
                     "use `orbitmerge script FILE` to run the game headless.\n";
        return CommandLine::kUsageExitCode;
    });
#endif
}
} // namespace

// Commands are added first, then the default is named, and Run() comes last because it needs them
// all; its result is the exit code.
int main(int argc, char** argv) {
    CommandLine line;
    AddPlay(line);
    ScriptCommand::Add(line);
    SimCommand::Add(line);
    TuneCommand::Add(line);
    SaveCommand::Add(line);
#ifndef __EMSCRIPTEN__
    CollectCommand::Add(line);
#endif
    ReportCommand::Add(line);
    line.SetDefaultCommand("play");
    // Starts at argv + 1 to leave out the program's name.
    return line.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
