#pragma once
// `orbitmerge tune`: searches remote values (TuneSpace, TuneSearch) so that the bot's time to win
// each level lands on its target with no long wait, playing every candidate on the real game in
// worker processes (`sim --worker`, one game per process), and writes the values found.
#include <ostream>

#include "app/core/tune/TuneOptions.h"

class CommandLine;

class TuneCommand {
public:
    static void Add(CommandLine& line);
    // Exit code: 0 every level on target; 1 a level missed (named); 2 a bad key, start file or
    // output; 128 + the signal when stopped by Ctrl-C (130), SIGTERM (143) or SIGHUP (129), the
    // best values found written all the same.
    static int Run(const TuneOptions& options, std::ostream& out, std::ostream& err);
};
