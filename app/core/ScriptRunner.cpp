/*
 * Interprets scenario text one line at a time against a single GameSession. Run numbers the lines
 * and stops at the first failure, RunLine plays the frames a line asks for, and Interpret carries
 * out the command but leaves those frames to its caller. A failure travels up as false with its
 * reason in `error`, and Run alone writes it to the error stream. Results of `print` and `tap?` go
 * to the output stream.
 */
#include "app/core/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/core/CommandLine.h"
#include "app/core/GameSession.h"
#include "app/core/StatePrinter.h"
#include "app/core/ViewPrinter.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DebugConsoleHost.h"
#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"
#include "platform/WallClock.h"

using namespace orbit;

namespace {
// Blank text gives an empty string. "\r" counts as blank, so a file with CRLF line ends works:
// getline leaves the "\r" on the line.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; `rest` is what follows, trimmed.
std::string FirstWord(const std::string& text, std::string& rest) {
    // Expects text with no leading blank, which would give an empty first word. "tap  Play Button"
    // splits into "tap" and "Play Button", so a name may hold spaces.
    const auto end = text.find_first_of(" \t");
    if (end == std::string::npos) {
        rest.clear();
        return text;
    }
    rest = Trimmed(text.substr(end));
    return text.substr(0, end);
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails on the end test, and a value too large for long long fails on the error code. It
// takes neither a leading blank nor a "+". `out` may have been written even when this returns
// false.
bool ParseCount(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0;
}

// Like ParseCount, but negative values pass and the range is that of int.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// "." is the decimal point whatever the locale.
bool ParseNonNegative(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Text such as "abc" and a value too large for a double both fail here.
    if (in.fail() || !std::isfinite(value) || value < 0) return false;
    // Peeking past the number sets eof when nothing is left. "2.5" passes, while "2.5s" still
    // holds an "s" and is refused; `out` is written only after this test.
    in.peek();
    if (!in.eof()) return false;
    out = value;
    return true;
}

// Control bytes of a script line are shown as \xNN, so a bad line cannot move the cursor, clear
// the screen or ring the bell of the terminal it is reported to (C1 controls in UTF-8 included).
std::string Printable(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 the C1 controls U+0080 to U+009F are the byte c2 followed by 80 to 9f. The
        // second byte equals the code point, so c2 9b is shown as \x9b.
        const bool c1 = byte == 0xc2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        // Other bytes from 0x80 up pass unchanged, so accented or non-Latin names stay readable.
        if (byte >= 0x20 && byte != 0x7f && !c1) {
            shown += text[i];
            continue;
        }
        // The increment consumes the second byte of a C1 pair, which would otherwise be copied to
        // the output on the next turn.
        const unsigned char code = c1 ? static_cast<unsigned char>(text[++i]) : byte;
        // Backslash, "x", two hex digits and the terminating zero.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
        shown += escaped;
    }
    return shown;
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
// The limit also keeps the built-in waits within a 32-bit int, which RunLine casts to.
constexpr long long kMaxFrames = 100000000; // about 19 days of game at 60 frames per second
} // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out, std::ostream& err,
                           std::vector<DriverCommand> driverCommands)
    : _session(session), _out(out), _err(err), _driverCommands(std::move(driverCommands)) {}

// Commands before the failing line have already taken effect and are not undone.
int ScriptRunner::Run(std::istream& script, const std::string& source) {
    if (!_session.started()) _session.Start();
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the reported number matches the one an editor
        // shows.
        ++number;
        // Left in place, the mark would become part of the first word and make a valid first
        // command unknown. A line shorter than the mark simply compares unequal.
        if (number == 1 && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            line.erase(0, kByteOrderMark.size());
        std::string error;
        if (!RunLine(line, error)) {
            // Flushing first puts the results of earlier lines ahead of the error message when
            // both streams reach the same terminal.
            _out.flush();
            _err << Printable(source) << ":" << number << ": " << Printable(error) << '\n';
            return 1;
        }
    }
    _out.flush();
    return 0;
}

bool ScriptRunner::RunLine(const std::string& line, std::string& error) {
    long long wait = 0;
    if (!Interpret(line, wait, error)) return false;
    _session.Frames(static_cast<int>(wait));
    return true;
}

// Each command checks its arguments before it acts, and only `frames`, `seconds` and a driver's
// own commands can set `wait`; for the others it stays 0.
bool ScriptRunner::Interpret(const std::string& rawLine, long long& wait, std::string& error) {
    wait = 0;
    std::string line = rawLine;
    // The cut is made at the first "#" wherever it stands, so an argument cannot contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trimmed(line);
    if (line.empty()) return true;

    std::string rest;
    const std::string command = FirstWord(line, rest);
    // Guards the commands without arguments: trailing words are an error rather than ignored.
    auto noArguments = [&] {
        if (rest.empty()) return true;
        error = command + " takes no argument (got \"" + rest + "\")";
        return false;
    };

    if (command == "frames") {
        long long count = 0;
        if (!ParseCount(rest, count) || count > kMaxFrames) {
            error = "frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames);
            return false;
        }
        wait = count;
        return true;
    }
    if (command == "seconds") {
        double seconds = 0;
        // The limit is tested on the double, before rounding, so llround gets a value it can
        // represent.
        if (!ParseNonNegative(rest, seconds) || seconds * 60.0 > static_cast<double>(kMaxFrames)) {
            error = "seconds needs a number of seconds from 0 to " + std::to_string(kMaxFrames / 60) + " (" +
                    std::to_string(kMaxFrames) + " frames), such as 2.5";
            return false;
        }
        // 2.5 seconds become 150 frames; 0.01 seconds is 0.6 of a frame and rounds to 1, while
        // 0.005 is 0.3 and rounds to 0.
        wait = std::llround(seconds * 60.0);
        return true;
    }
    if (command == "tap" || command == "tap?") {
        if (rest.empty()) {
            error = command + " needs the name of a button";
            return false;
        }
        return Tap(rest, command == "tap?", error);
    }
    if (command == "pause") {
        if (!noArguments()) return false;
        _session.Pause();
        return true;
    }
    if (command == "resume") {
        if (!noArguments()) return false;
        _session.Resume();
        return true;
    }
    if (command == "quit") {
        if (!noArguments()) return false;
        _session.Quit();
        return true;
    }
    if (command == "restart") {
        if (!noArguments()) return false;
        _session.Restart();
        return true;
    }
    if (command == "timescale") {
        double scale = 0;
        if (!ParseNonNegative(rest, scale) || scale > 100.0) {
            error = "timescale needs a number from 0 to 100, such as 0.5";
            return false;
        }
        Time::SetTimeScale(static_cast<float>(scale));
        return true;
    }
    if (command == "ads") {
        if (!CommandLine::IsAdsMode(rest)) {
            error = "ads needs one of finish, skip, fail, none";
            return false;
        }
        _session.SetAdsMode(rest);
        return true;
    }
    if (command == "clock") {
        // A signed whole number of seconds, within ten years either way.
        constexpr long long kLimit = 10LL * 366 * 24 * 3600;
        long long seconds = 0;
        // The sign is taken off by hand because ParseCount refuses both "+" and negative values.
        // "-60" leaves "60"; "--5" leaves "-5", which is then refused.
        const std::string digits =
            !rest.empty() && (rest[0] == '-' || rest[0] == '+') ? rest.substr(1) : rest;
        // The limit works out at 316,224,000 seconds. An empty argument or a lone sign leaves no
        // digits and fails here as well.
        if (!ParseCount(digits, seconds) || seconds > kLimit) {
            error = "clock needs a whole number of seconds, such as 3600 or -60, within ten years";
            return false;
        }
        platform::WallClock::Advance(rest[0] == '-' ? -seconds : seconds);
        return true;
    }
    if (command == "console") return Console(rest, error);
    if (command == "print") return Print(rest, error);
    // Driver commands are tried after the built-in ones, so one that shares a built-in name is
    // never reached. The names collected on the way serve only the error message.
    std::string known;
    for (const DriverCommand& own : _driverCommands) {
        if (own.name == command) return own.run(rest, wait, error);
        known += ", " + own.name;
    }

    error = "unknown command \"" + command +
            "\" (see the list at the top of the script documentation: frames, "
            "seconds, tap, tap?, pause, resume, quit, restart, timescale, ads, clock, console, print" +
            known + ")";
    return false;
}

// Plays no frames itself: whatever the click sets off over time needs a later `frames` or
// `seconds` line.
bool ScriptRunner::Tap(const std::string& name, bool optional, std::string& error) {
    const ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
    // Click is called only when the lookup succeeded, so `lookup.button` is not touched otherwise.
    const bool clicked = lookup.ok() && lookup.button->Click();
    // The optional form succeeds either way and reports the outcome, so a script goes on when the
    // button is missing or does not take the click.
    if (optional) {
        _out << "tap? " << Printable(name) << ": " << (clicked ? "tapped" : "not tapped") << '\n';
        return true;
    }
    if (!clicked) {
        error =
            "cannot tap \"" + name + "\": " +
            (lookup.ok() ? std::string("it did not take the click") : EventSystem::Describe(lookup.status));
        return false;
    }
    return true;
}

// The arguments are checked before the console's state, so a malformed line gets its own reason
// even while the console is inactive.
bool ScriptRunner::Console(const std::string& arguments, std::string& error) {
    std::string rest;
    const std::string option = FirstWord(arguments, rest);
    if (option != "add-currency" && option != "reset-save") {
        error = "console needs add-currency N or reset-save";
        return false;
    }
    int amount = 0;
    // Negative amounts pass: "add-currency -50" sets -50.
    if (option == "add-currency" && !ParseInt(rest, amount)) {
        error = "console add-currency needs a whole number of money from " +
                std::to_string(std::numeric_limits<int>::min()) + " to " +
                std::to_string(std::numeric_limits<int>::max());
        return false;
    }
    if (option == "reset-save" && !rest.empty()) {
        error = "console reset-save takes no argument";
        return false;
    }
    if (!DebugConsoleHost::IsActive()) {
        error = "the debug console is not active (it starts only when the remote value \"sr_debugger_on\" is "
                "true)";
        return false;
    }
    platform::DebugConsole& console = DebugConsoleHost::Console();
    // The amount must be set before the option is invoked, and the && leaves AddCurrency uninvoked
    // when setting it fails.
    const bool done = option == "add-currency"
                          ? console.SetNumber("AddCurrencyAmount", amount) && console.Invoke("AddCurrency")
                          : console.Invoke("ResetSave");
    if (!done) {
        error = "the debug console has no " +
                std::string(option == "add-currency" ? "AddCurrency" : "ResetSave") + " option";
        return false;
    }
    return true;
}

// Every form reads the session as it stands at this line, after the waits of the lines before it.
bool ScriptRunner::Print(const std::string& arguments, std::string& error) {
    std::string rest;
    const std::string what = FirstWord(arguments, rest);
    if (what == "state") {
        if (!rest.empty()) {
            error = "print state takes no argument";
            return false;
        }
        _out << StatePrinter::State(_session.scene()) << '\n';
        return true;
    }
    if (what == "view") {
        if (!rest.empty()) {
            error = "print view takes no argument";
            return false;
        }
        _out << ViewPrinter::View(_session.scene()) << '\n';
        return true;
    }
    if (what == "text") {
        std::string text;
        // The empty test comes first, so no label is looked up without a name; the same test then
        // picks the message.
        if (rest.empty() || !StatePrinter::LabelText(_session.scene(), rest, text)) {
            error = rest.empty() ? "print text needs the name of a label"
                                 : "no active label on an object named \"" + rest + "\"";
            return false;
        }
        _out << text << '\n';
        return true;
    }
    if (what == "setting") {
        if (rest.empty()) {
            error = "print setting needs a key";
            return false;
        }
        // An absent key prints null and still succeeds, which keeps it apart from a stored 0.
        if (platform::StoredSettings::HasKey(rest))
            _out << platform::StoredSettings::GetInt(rest) << '\n';
        else
            _out << "null\n";
        return true;
    }
    if (what == "record") {
        if (rest.empty()) {
            error = "print record needs a key";
            return false;
        }
        const auto record = platform::SaveStore::GetRecord(rest);
        // As with settings, an absent record is a result and not an error, so the script goes on.
        _out << (record ? *record : std::string("null")) << '\n';
        return true;
    }
    error = "print needs state, view, text NAME, setting KEY or record KEY";
    return false;
}
