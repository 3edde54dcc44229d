// orbitmerge: the command line's dispatch. The headless commands live in app/core; the window in
// app/window when this build has one.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/core/CommandLine.h"
#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "app/core/sim/SimCommand.h"
#include "app/core/sim/SimOptions.h"

#ifdef ORBIT_HAS_WINDOW
#include "app/window/WindowMain.h"
#endif

namespace {
GameSessionOptions SessionOptions(const CommandLineOptions& o) {
    GameSessionOptions session;
    session.dataDir = o.dataDir;
    session.remoteConfig = o.remoteConfig;
    session.seed = o.seed;
    session.adsMode = o.adsMode;
    session.captureCursor = o.captureCursor;
    session.saveEveryFrames = o.saveEveryFrames;
    session.saveReports = &std::cout;
    return session;
}

int RunScript(const CommandLineOptions& o) {
    std::ifstream file(o.scriptPath);
    if (!file) {
        std::cerr << "orbitmerge: cannot read the scenario " << o.scriptPath << '\n';
        return 2;
    }
    GameSession session(SessionOptions(o), &std::cerr);
    ScriptRunner runner(session, std::cout, std::cerr);
    return runner.Run(file, o.scriptPath);
}

#ifdef ORBIT_HAS_WINDOW
WindowOptions windowOptions; // play's own options (--frames, --screenshot, --script, --window, --stats)
bool windowOptionsGiven = false;
#endif

int RunPlay(const CommandLineOptions& o) {
#ifdef ORBIT_HAS_WINDOW
    return RunWindow(SessionOptions(o), windowOptions);
#else
    (void)o;
    std::cerr << "orbitmerge: this build has no window (it was built with ORBIT_BUILD_WINDOW=OFF); "
                 "use `orbitmerge script FILE` to run the game headless.\n";
    return 2;
#endif
}

int RunSim(const CommandLineOptions& o) {
    SimOptions options;
    std::string error;
    if (!SimOptions::Parse(o.simArguments, options, error)) {
        std::cerr << "orbitmerge: " << error << "\n\n" << SimOptions::Usage();
        return 2;
    }
    if (!o.dataDir.empty()) {
        std::cerr << "orbitmerge: sim plays on an in-memory save and never uses a data directory; "
                     "drop --data-dir (remote values come from --remote-config FILE)\n";
        return 2;
    }
    options.seed = o.seed;
    options.remoteConfig = o.remoteConfig;
    options.adsMode = o.adsMode;
    return SimCommand::Run(options, std::cout, std::cerr);
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef ORBIT_HAS_WINDOW
    {
        const size_t before = arguments.size();
        std::string windowError;
        if (!TakeWindowOptions(arguments, windowOptions, windowError)) {
            std::cerr << "orbitmerge: " << windowError << '\n';
            return 2;
        }
        windowOptionsGiven = arguments.size() != before;
    }
#endif
    const CommandLine::Result parsed = CommandLine::Parse(arguments);
    if (!parsed.ok) {
        std::cerr << "orbitmerge: " << parsed.error << "\n\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLineOptions& o = parsed.options;
    if (o.help) {
        std::cout << CommandLine::Usage() << SimOptions::Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "orbitmerge " << ORBIT_VERSION << '\n';
        return 0;
    }
#ifdef ORBIT_HAS_WINDOW
    if (windowOptionsGiven && o.command != CommandLineOptions::Command::Play) {
        std::cerr << "orbitmerge: --frames, --screenshot, --script, --window and --stats belong to `play`\n";
        return 2;
    }
#endif
    switch (o.command) {
    case CommandLineOptions::Command::Script:
        return RunScript(o);
    case CommandLineOptions::Command::Sim:
        return RunSim(o);
    case CommandLineOptions::Command::Play:
        break;
    }
    return RunPlay(o);
}
