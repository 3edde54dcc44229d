#include "app/core/CommandLine.h"

#include <charconv>

namespace {
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

bool CommandLine::IsAdsMode(const std::string& mode) {
    return mode == "finish" || mode == "skip" || mode == "fail" || mode == "none";
}

std::string CommandLine::Usage() {
    return "usage: orbitmerge [play]            open the game window (the default)\n"
           "       orbitmerge script FILE       run a scenario headless, print what it asks for\n"
           "       orbitmerge sim [options]     let a bot play the real game headless and report\n"
           "common options:\n"
           "  --data-dir DIR        where save.db, remote-config.json and analytics.jsonl live\n"
           "                        (default $ORBITMERGE_DATA_DIR, else $XDG_DATA_HOME/orbitmerge,\n"
           "                        else ~/.local/share/orbitmerge)\n"
           "  --remote-config FILE  remote values to use instead of DIR/remote-config.json\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --ads MODE            simulated advert outcome: finish, skip, fail or none\n"
           "  --capture-cursor      show a cursor that follows the pointer, for screen recordings\n"
           "  --version             print the version and exit\n"
           "  --help                print this text and exit\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    CommandLineOptions& o = result.options;
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };
    bool commandSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return false;
            out = arguments[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--capture-cursor") {
            o.captureCursor = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a directory");
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return fail("--remote-config needs a file");
        } else if (a == "--seed") {
            std::string text;
            if (!value(text) || !ParseSeed(text, o.seed))
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
        } else if (a == "--save-every-frames") {
            // Hidden: the crash campaign of tests/reliability (see app/core/SaveReporter.h).
            std::string text;
            std::uint64_t frames = 0;
            if (!value(text) || !ParseSeed(text, frames) || frames < 1 || frames > 1000000)
                return fail("--save-every-frames needs a whole number of frames from 1 to 1000000");
            o.saveEveryFrames = static_cast<int>(frames);
        } else if (a == "--ads") {
            if (!value(o.adsMode) || !IsAdsMode(o.adsMode)) return fail("--ads needs one of finish, skip, fail, none");
        } else if (!commandSeen && (a == "play" || a == "script" || a == "sim")) {
            commandSeen = true;
            if (a == "play") o.command = CommandLineOptions::Command::Play;
            if (a == "sim") o.command = CommandLineOptions::Command::Sim;
            if (a == "script") {
                o.command = CommandLineOptions::Command::Script;
                if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
                    return fail("script needs a scenario FILE");
                o.scriptPath = arguments[++i];
            }
        } else if (commandSeen && o.command == CommandLineOptions::Command::Sim) {
            o.simArguments.push_back(a); // the sim's own options
        } else if (a.rfind("-", 0) == 0) {
            return fail("unknown option " + a);
        } else {
            return fail(commandSeen ? "unexpected argument " + a : "unknown command " + a);
        }
    }
    result.ok = true;
    return result;
}
