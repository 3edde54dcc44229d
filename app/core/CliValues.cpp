/*
 * Converts option text strictly and registers the command-line options that use those conversions.
 * The parse functions take a whole string or refuse it, and write `out` only on success, so a
 * refused value leaves the earlier one in place. The option makers wrap a conversion in a small
 * reader and hand it to Custom, which turns a false into the "NAME needs ..." error. The readers
 * run later, while the app parses, so a variable passed by reference must still exist then.
 */
#include "app/core/CliValues.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace CliValues {

// Both bounds are included. from_chars stops at the first character it can't use, so the check on
// `result.ptr` refuses "12x" and "1.5", and overflow comes back as an error code. It skips no
// blanks and takes no plus sign: " 7" and "+7" are refused.
bool ParseWhole(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

// A minus sign is no part of an unsigned number for from_chars, so "-1" is refused and never wraps
// round to a huge seed or count.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

bool ParseNumber(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    // The global locale may use a comma as its decimal point; the classic one keeps "0.5" readable
    // everywhere.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value) || value < low || value > high) return false;
    // The peek sets the end flag when nothing follows the number. For "1.5s" it finds the "s", the
    // flag stays clear and the value is refused.
    in.peek();
    if (!in.eof()) return false;
    out = value;
    return true;
}

// The lambda copies `name` and `needs` and takes over `read`, because it outlives this call inside
// the app.
CLI::Option* Custom(CLI::App& app, const std::string& name, std::function<bool(const std::string&)> read,
                    const std::string& needs, const std::string& description) {
    // Zero values are let through to `read`, so a missing value gets the same message as a bad one.
    return app
        .add_option_function<std::string>(
            name,
            [name, needs, read = std::move(read)](const std::string& value) {
                // An option given without a value arrives as an empty string and is stopped before
                // `read`, so no reader has to handle one.
                if (value.empty() || !read(value)) throw CLI::ValidationError(name + " needs " + needs);
            },
            description)
        ->expected(0, 1);
}

CLI::Option* Text(CLI::App& app, const std::string& name, std::string& out, const std::string& needs,
                  const std::string& description) {
    return Custom(
        app, name,
        [&out](const std::string& value) {
            out = value;
            return true;
        },
        needs, description);
}

CLI::Option* Whole(CLI::App& app, const std::string& name, long long low, long long high,
                   std::function<void(long long)> set, const std::string& needs,
                   const std::string& description) {
    return Custom(
        app, name,
        [low, high, set = std::move(set)](const std::string& value) {
            long long whole = 0;
            if (!ParseWhole(value, low, high, whole)) return false;
            set(whole);
            return true;
        },
        needs, description);
}

CLI::Option* Unsigned(CLI::App& app, const std::string& name, std::uint64_t& out, const std::string& needs,
                      const std::string& description) {
    return Custom(
        app, name, [&out](const std::string& value) { return ParseUnsigned(value, out); }, needs,
        description);
}

CLI::Option* Number(CLI::App& app, const std::string& name, double low, double high, double& out,
                    const std::string& needs, const std::string& description) {
    return Custom(
        app, name, [low, high, &out](const std::string& value) { return ParseNumber(value, low, high, out); },
        needs, description);
}

CLI::Option* Choice(CLI::App& app, const std::string& name, const std::vector<std::string>& choices,
                    std::function<void(const std::string&)> set, const std::string& description) {
    // The list serves the error message: {a, b} reads "a or b", and {a, b, c} reads "one of a, b
    // or c".
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i)
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return Custom(
        app, name,
        [choices, set = std::move(set)](const std::string& value) {
            for (const std::string& choice : choices) {
                // The match is exact and case counts, so `set` receives only words from `choices`.
                if (value != choice) continue;
                set(value);
                return true;
            }
            return false;
        },
        (choices.size() > 2 ? "one of " : "") + list, description);
}

} // namespace CliValues
