#pragma once
// The command line of orbitmerge, on CLI11: the common options, then at most one command with its
// own options (`play` when none is named). A command is added with AddCommand: it declares its
// options on the app it gets back and runs once the whole line has parsed.
//
//   orbitmerge [play]            open the game window (the default)
//   orbitmerge script FILE       run a scenario headless, print what it asks for
//   orbitmerge sim [options]     let a bot play headless and report
//   orbitmerge tune [options]    search remote values for a wanted pacing
//   orbitmerge save export|import FILE   the whole save as one checked text code
//   common: --data-dir DIR  --remote-config FILE  --seed N  --ads MODE  --window WxH  --capture-cursor
//           --version  --help
//
// The common options may come before or after the command. Help is generated from the options;
// a bad line prints one message naming the option and what it takes, and exits with code 2.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/GameSession.h"

namespace CLI {
class App;
}
class SaveReporter;

class CommandLine {
public:
    static constexpr int kUsageExitCode = 2;
    using Runner = std::function<int()>;

    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Adds the command `name`; its options go on the app returned, `run` gives the exit code.
    CLI::App& AddCommand(const std::string& name, const std::string& description, Runner run);
    // The command that runs when the line names none.
    void SetDefaultCommand(const std::string& name) { _defaultCommand = name; }

    // Parses `arguments` (without the program name). Help and the version go to `out`, a bad line
    // to `err`; then the exit code is set. Otherwise the command chosen is named.
    struct Parsed {
        std::string command;
        std::optional<int> exitCode; // set when parsing alone ended the program
    };
    Parsed Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    // Parses, then runs the command chosen: the program's exit code.
    int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // The session the common options ask for: they are its --data-dir, --remote-config, --seed, --ads,
    // --window and --capture-cursor, parsed straight into it.
    const GameSessionOptions& SessionOptions() const { return _session; }
    // Hidden --save-every-frames N (the crash campaign, test hooks only); 0: off.
    int saveEveryFrames() const { return _saveEveryFrames; }
    // The crash campaign's reporter of every save on `out` when --save-every-frames asked for it
    // (one for the whole run); null otherwise.
    SaveObserver* SaveReports(std::ostream& out);

    // The advert outcomes `ads MODE` and --ads accept.
    static bool IsAdsMode(const std::string& mode);

private:
    struct Command {
        CLI::App* app = nullptr;
        Runner run;
    };

    std::unique_ptr<CLI::App> _app;
    std::vector<Command> _commands;
    std::string _defaultCommand;
    GameSessionOptions _session;
    int _saveEveryFrames = 0;
    std::unique_ptr<SaveReporter> _saveReporter;
};
