#pragma once
// The command line of orbitmerge:
//   orbitmerge [play]            open the game window (the default)
//   orbitmerge script FILE       run a scenario headless, print what it asks for
//   orbitmerge sim [options]     let a bot play headless and report
//   common: --data-dir DIR  --remote-config FILE  --seed N  --ads MODE  --capture-cursor  --version  --help
// Parsing never exits: a bad command line gives ok == false and a message; the program then exits
// with code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions {
    enum class Command { Play, Script, Sim };

    Command command = Command::Play;
    std::string scriptPath;               // script FILE
    std::vector<std::string> simArguments; // what follows `sim` that is not a common option
    std::string dataDir;                  // empty: the usual resolution
    std::string remoteConfig;             // empty: remote-config.json in the data directory
    std::uint64_t seed = 1;
    std::string adsMode;                  // empty: the network's own default
    int saveEveryFrames = 0;              // hidden --save-every-frames N (crash campaign), 0: off
    bool captureCursor = false;           // show the recording cursor (capture cursor canvas)
    bool version = false;
    bool help = false;
};

class CommandLine {
public:
    struct Result {
        bool ok = false;
        CommandLineOptions options;
        std::string error; // set when !ok
    };

    static Result Parse(const std::vector<std::string>& arguments); // without the program name
    static std::string Usage();
    // The advert outcomes `ads MODE` and --ads accept.
    static bool IsAdsMode(const std::string& mode);
};
