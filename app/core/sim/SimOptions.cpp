#include "app/core/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace {
bool ParseWhole(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= low && out <= high;
}

// "." is the decimal point whatever the locale.
bool ParseNumber(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value) || value < low || value > high) return false;
    in.peek();
    if (!in.eof()) return false;
    out = value;
    return true;
}
} // namespace

const char* SimOptions::StrategyName(SimStrategyKind kind) {
    switch (kind) {
    case SimStrategyKind::Greedy: return "greedy";
    case SimStrategyKind::Cheapest: return "cheapest";
    case SimStrategyKind::Saver: return "saver";
    case SimStrategyKind::Tapper: return "tapper";
    }
    return "greedy";
}

bool SimOptions::StrategyFromName(const std::string& name, SimStrategyKind& out) {
    for (SimStrategyKind kind :
         {SimStrategyKind::Greedy, SimStrategyKind::Cheapest, SimStrategyKind::Saver, SimStrategyKind::Tapper}) {
        if (name == StrategyName(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

std::string SimOptions::Usage() {
    return "sim options:\n"
           "  --levels N            play until N levels are won (default 3)\n"
           "  --max-hours H         stop after H hours of game time (default 10)\n"
           "  --strategy NAME       greedy (best income gain per price), cheapest, saver (income and\n"
           "                        merges only), tapper (greedy plus 4 speed-up taps a second)\n"
           "  --boosters on|off     watch every offered advert, or never (default on)\n"
           "  --runs K              K runs with the seeds N .. N+K-1, and the spread of the figures\n"
           "  --report FILE.json    the figures as JSON\n"
           "  --csv FILE.csv        time series: game time, money, income per minute, level, purchases\n"
           "  --plot FILE.svg       money and income over game time, purchases and wins marked\n"
           "  --expect FILE.json    pacing check: fail when a time to win moved by more than the\n"
           "                        tolerance from this stored report\n"
           "  --tolerance X         allowed relative change for --expect (default 0.1)\n"
           "  --no-progress         no progress line on a terminal\n"
           "The sim plays on an in-memory save: it never reads or writes the player's data directory.\n";
}

bool SimOptions::Parse(const std::vector<std::string>& arguments, SimOptions& out, std::string& error) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& text) -> bool {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return false;
            text = arguments[++i];
            return true;
        };
        std::string text;
        long long whole = 0;
        double number = 0;
        if (a == "--levels") {
            if (!value(text) || !ParseWhole(text, 1, 1000, whole)) {
                error = "--levels needs a whole number of levels from 1 to 1000";
                return false;
            }
            out.levels = static_cast<int>(whole);
        } else if (a == "--max-hours") {
            if (!value(text) || !ParseNumber(text, 0.001, 10000.0, number)) {
                error = "--max-hours needs a number of hours above 0, such as 2.5";
                return false;
            }
            out.maxHours = number;
        } else if (a == "--strategy") {
            if (!value(text) || !StrategyFromName(text, out.strategy)) {
                error = "--strategy needs one of greedy, cheapest, saver, tapper";
                return false;
            }
        } else if (a == "--boosters") {
            if (!value(text) || (text != "on" && text != "off")) {
                error = "--boosters needs on or off";
                return false;
            }
            out.boosters = text == "on";
        } else if (a == "--runs") {
            if (!value(text) || !ParseWhole(text, 1, 1000, whole)) {
                error = "--runs needs a whole number of runs from 1 to 1000";
                return false;
            }
            out.runs = static_cast<int>(whole);
        } else if (a == "--seed") {
            if (!value(text) || !ParseWhole(text, 0, 1LL << 62, whole)) {
                error = "--seed needs a whole number of 0 or more";
                return false;
            }
            out.seed = static_cast<std::uint64_t>(whole);
        } else if (a == "--remote-config") {
            if (!value(out.remoteConfig)) {
                error = "--remote-config needs a file";
                return false;
            }
        } else if (a == "--report" || a == "--csv" || a == "--plot" || a == "--expect") {
            std::string& target = a == "--report" ? out.reportPath
                                  : a == "--csv"  ? out.csvPath
                                  : a == "--plot" ? out.plotPath
                                                  : out.expectPath;
            if (!value(target)) {
                error = a + " needs a file";
                return false;
            }
        } else if (a == "--tolerance") {
            if (!value(text) || !ParseNumber(text, 0.0, 10.0, number)) {
                error = "--tolerance needs a fraction such as 0.1 (for 10 %)";
                return false;
            }
            out.tolerance = number;
        } else if (a == "--no-progress") {
            out.progress = false;
        } else {
            error = "unknown sim option " + a;
            return false;
        }
    }
    return true;
}
