/*
 * Declares the common options, registers the commands and turns a line of arguments into an exit
 * code. The constructor binds each common option to a field of this object, so a parse fills the
 * session options directly. Commands must be added before Parse or Run is called. Run lets Parse
 * settle help, the version and bad lines, then looks up the chosen command by name and calls its
 * runner.
 */
#include "app/core/CommandLine.h"

#include <CLI/CLI.hpp>

#include "app/core/CliValues.h"
#include "app/core/SaveReporter.h"

// The same four words are listed for --ads in the constructor; a new outcome has to be added in
// both places.
bool CommandLine::IsAdsMode(const std::string& mode) {
    return mode == "finish" || mode == "skip" || mode == "fail" || mode == "none";
}

// The option readers hold `this` or references into `_session`, so they depend on the object
// staying where it is. The app-wide settings come first because a subcommand copies them from its
// parent when it is created.
CommandLine::CommandLine()
    : _app(std::make_unique<CLI::App>("Orbit Merge, an idle merging game.", "orbitmerge")) {
    CLI::App& app = *_app;
    // Every command inherits this: a common option after the command still reaches the common options.
    app.fallthrough();
    // Zero commands is allowed so that a bare line can fall back to the default one; the limit of
    // one is why Parse looks only at the front of the list.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", std::string("orbitmerge ") + ORBIT_VERSION,
                         "print the version and exit");
    app.set_help_flag("-h,--help",
                      "print this text and exit (orbitmerge COMMAND --help: the command's options)");
    CliValues::Text(
        app, "--data-dir", _session.dataDir, "a directory",
        "where save.db, remote-config.json and analytics.jsonl live (default $ORBITMERGE_DATA_DIR, "
        "else $XDG_DATA_HOME/orbitmerge, else ~/.local/share/orbitmerge)")
        ->type_name("DIR");
    CliValues::Text(app, "--remote-config", _session.remoteConfig, "a file",
                    "remote values to use instead of DIR/remote-config.json")
        ->type_name("FILE");
    CliValues::Unsigned(app, "--seed", _session.seed, "a whole number from 0 to 18446744073709551615",
                        "seed of the random generator (default 1)")
        ->type_name("N");
    CliValues::Choice(
        app, "--ads", {"finish", "skip", "fail", "none"},
        [this](const std::string& mode) { _session.adsMode = mode; },
        "simulated advert outcome: finish, skip, fail or none")
        ->type_name("MODE");
    CliValues::Custom(
        app, "--window",
        [this](const std::string& size) {
            // "540x960" splits at index 3 into "540" and "960". A second "x", as in "540x960x2",
            // stays in the height and makes ParseWhole refuse it. The window is written only when
            // both halves pass, and the 16384 limit keeps the casts to int exact.
            const auto x = size.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !CliValues::ParseWhole(size.substr(0, x), 90, 16384, w) ||
                !CliValues::ParseWhole(size.substr(x + 1), 160, 16384, h))
                return false;
            _session.window = {static_cast<int>(w), static_cast<int>(h)};
            return true;
        },
        "WIDTHxHEIGHT, at least 90x160",
        "the window's size (default 540x960); script and sim lay the game out for it too")
        ->type_name("WxH");
    app.add_flag("--capture-cursor", _session.captureCursor,
                 "show a cursor that follows the pointer, for screen recordings");
#ifdef ORBIT_TEST_HOOKS
    // Hidden: the crash campaign of tests/reliability (see app/core/SaveReporter.h).
    CliValues::Whole(
        app, "--save-every-frames", 1, 1000000,
        [this](long long frames) { _saveEveryFrames = static_cast<int>(frames); },
        "a whole number of frames from 1 to 1000000", "")
        ->group("");
#endif
    app.footer("The common options may come before or after the command.");
}

// Defined here, where CLI::App and SaveReporter are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
CommandLine::~CommandLine() = default;

CLI::App& CommandLine::AddCommand(const std::string& name, const std::string& description, Runner run) {
    CLI::App* command = _app->add_subcommand(name, description);
    // Replaces the help flag inherited from the main app, whose text speaks of "COMMAND --help".
    command->set_help_flag("-h,--help", "print this text and exit");
    // The main app owns the command, so the stored pointer and the returned reference stay valid
    // as `_commands` grows.
    _commands.push_back({command, std::move(run)});
    return *command;
}

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out,
                                       std::ostream& err) {
    Parsed parsed;
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend()); // CLI11 takes them from the back
    try {
        _app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Once a command has been recognised, help() prints that command's text instead of the
        // common one.
        out << _app->help();
        parsed.exitCode = 0;
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        parsed.exitCode = 0;
        return parsed;
    } catch (const CLI::ParseError& error) {
        // Names the command already reached, so a bad option after `sim` points to "orbitmerge sim
        // --help".
        std::string where = "orbitmerge";
        for (const CLI::App* command : _app->get_subcommands())
            where += " " + command->get_name();
        err << "orbitmerge: " << error.what() << "\n(" << where << " --help lists the options)\n";
        parsed.exitCode = kUsageExitCode;
        return parsed;
    }
    const auto chosen = _app->get_subcommands();
    parsed.command = chosen.empty() ? _defaultCommand : chosen.front()->get_name();
    return parsed;
}

int CommandLine::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Parsed parsed = Parse(arguments, out, err);
    // An exit code of 0 is still a set optional: after help or the version no command runs.
    if (parsed.exitCode) return *parsed.exitCode;
    for (const Command& command : _commands)
        if (command.app->get_name() == parsed.command) return command.run();
    // Reached when the line names no command and the default is unset or was never added.
    err << "orbitmerge: no command given\n";
    return kUsageExitCode;
}

// The first call creates the reporter on its `out`; later calls return that same one and ignore
// theirs. This object owns it, so the pointer must not be used after the CommandLine is gone.
SaveObserver* CommandLine::SaveReports(std::ostream& out) {
    if (_saveEveryFrames <= 0) return nullptr;
    if (!_saveReporter) _saveReporter = std::make_unique<SaveReporter>(_saveEveryFrames, out);
    return _saveReporter.get();
}
