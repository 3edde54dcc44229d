#pragma once
// `orbitmerge tune`: searches remote values (TuneSpace, TuneSearch) so that the bot's time to win
// each level lands on its target with no long wait, playing every candidate on the real game in
// worker processes (`sim --worker`, one game per process), and writes the values found.
#include <ostream>

#include "app/core/tune/TuneOptions.h"

class CommandLine;

class TuneCommand {
public:
    static constexpr int InterruptedExitCode = 130;

    static void Add(CommandLine& line);
    // Exit code: 0 every level on target; 1 a level missed (named); 2 a bad key, start file or
    // output; 130 interrupted (the best values found are written all the same).
    static int Run(const TuneOptions& options, std::ostream& out, std::ostream& err);
};
