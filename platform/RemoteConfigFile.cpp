/*
 * Parses a JSON object of remote values into typed entries and answers lookups by key and kind.
 * FromFile reads the file with a bound and passes its text to FromText, which fills _values and
 * the list of variants; ChooseVariant then lays one variant's values over the file's own. Each
 * lookup goes through Ask, which notes the key, so WarnUnknownKeys is meaningful only after the
 * readers have asked for theirs. Bad input does not throw: it leaves a warning, and lookups return
 * nothing so that the caller's default applies.
 */
#include "platform/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/InputFile.h"
#include "platform/PlatformLog.h"

namespace orbit::platform {
namespace {
using Json = nlohmann::json;

// Writing a value out recurses once per level of nesting; a deeply nested value from the file would
// overflow the stack, so anything nested deeper than this is only named.
bool NestedDeeperThan(const Json& value, std::size_t limit) {
    // An explicit stack replaces recursion, so the check itself cannot overflow on the input it
    // guards against. The value itself is at depth 0 and only arrays and objects count: with a
    // limit of 16, sixteen nested arrays pass and a seventeenth is too deep.
    std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth >= limit) return true;
        for (const Json& child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

std::string Shown(const Json& value) {
    if (NestedDeeperThan(value, 16)) return value.is_array() ? "[...]" : "{...}";
    // The replace handler matters: by default dump throws on a string that is not valid UTF-8.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A cut text is 37 bytes plus the dots, 40 in all, which keeps a warning on a readable line.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

const char* KindName(RemoteKind kind) {
    switch (kind) {
    case RemoteKind::WholeNumber:
        return "a whole number";
    case RemoteKind::Number:
        return "a number";
    case RemoteKind::Switch:
        return "true or false";
    case RemoteKind::Text:
        return "a text";
    }
    return "a value";
}

// The JSON reader refuses a whole document for one number beyond a double (1e999). Such a number
// is swapped for a marked text first, so only its own key is refused.
constexpr std::string_view kOverflowMark = "\x01number beyond a double:";

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

std::string MarkOverflowingNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string. Digits inside strings are left alone for the same reason: only
            // numbers outside them are tested.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        // Takes the longest run of number characters without checking its grammar. A malformed run
        // such as 1-2 is copied unchanged and left for the JSON parser to refuse.
        while (end < text.size() && IsNumberChar(text[end]))
            ++end;
        const std::string token(text.substr(i, end - i));
        std::istringstream in(token);
        // The classic locale keeps '.' as the decimal point whatever the global locale is.
        in.imbue(std::locale::classic());
        double value = 0;
        in >> value;
        // Out of range, a stream sets the largest double and fails.
        const bool overflows =
            std::isinf(value) || (in.fail() && std::fabs(value) == std::numeric_limits<double>::max());
        // The mark's first byte is written as a JSON escape because a raw control character is not
        // allowed in a JSON string; parsing turns it back into the byte EntryOf looks for. So
        // 1e999 becomes a string that ends in 1e999.
        out += overflows ? "\"\\u0001" + std::string(kOverflowMark.substr(1)) + token + "\"" : token;
        i = end;
    }
    return out;
}

bool FitsInt32(double value) {
    // Both 32-bit limits are exact in a double, so the comparisons do not round: 2147483647.0
    // fits, 2147483648.0 and 2.5 do not.
    return std::isfinite(value) && std::floor(value) == value &&
           value >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
           value <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}
} // namespace

RemoteConfigFile RemoteConfigFile::FromText(std::string_view text, std::string source) {
    RemoteConfigFile file;
    file._source = std::move(source);
    // Taken from the text as given, before overflowing numbers are marked, so the id depends on
    // the file's bytes alone.
    file._id = Digest(text);
    // The parser keeps the last of repeated keys; the callback notes the repeats to name them.
    std::map<std::string, int> seen;
    const Json::parser_callback_t noteKeys = [&seen](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 is the root object's own keys; a repeat inside a nested object or a variant's
        // values is not counted. Returning true keeps each parsed element.
        if (depth == 1 && event == Json::parse_event_t::key) ++seen[parsed.get<std::string>()];
        return true;
    };
    const std::string marked = MarkOverflowingNumbers(text);
    // The final false turns exceptions off: a syntax error yields a discarded value, tested next.
    const Json root = Json::parse(marked.begin(), marked.end(), noteKeys, false);
    if (root.is_discarded() || !root.is_object()) {
        file.Warn("The " + file._source +
                  (root.is_discarded() ? " is not valid JSON" : " is not a JSON object") +
                  ": every remote value takes its default.");
        return file;
    }
    file._loaded = true;
    file.ReadVariants(root);
    for (const auto& [key, value] : root.items()) {
        // These two keys steer the variant choice. Keeping them out of _values means that they are
        // not reported as unknown keys.
        if (key == "variants" || key == "experiment") continue;
        file._values[key] = EntryOf(value);
    }
    for (const auto& [key, times] : seen)
        if (times > 1)
            file.Warn("Remote key \"" + key + "\" appears " + std::to_string(times) + " times in the " +
                      file._source + "; the last value is used.");
    return file;
}

RemoteConfigFile::Entry RemoteConfigFile::EntryOf(const Json& value) {
    Entry entry;
    entry.shown = Shown(value);
    if (value.is_boolean()) {
        entry.type = Type::Bool;
        entry.flag = value.get<bool>();
    } else if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            entry.type = Type::Integer;
            entry.integer = static_cast<std::int64_t>(n);
        } else {
            entry.type = Type::Real;
            entry.real = static_cast<double>(n);
        }
    } else if (value.is_number_integer()) {
        entry.type = Type::Integer;
        entry.integer = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        entry.type = Type::Real;
        entry.real = value.get<double>();
    } else if (value.is_string() && value.get<std::string>().rfind(kOverflowMark, 0) == 0) {
        const std::string token = value.get<std::string>().substr(kOverflowMark.size());
        entry.type = Type::Real;
        // The infinity makes FindInt and FindFloat refuse the value, while the original token is
        // kept in shown so a warning prints 1e999 and not the marked string.
        entry.real = token[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        entry.shown = token;
    } else if (value.is_string()) {
        entry.type = Type::String;
        entry.text = value.get<std::string>();
    }
    // Null, an array or an object matches no branch above: only its shown text is filled in, for
    // warnings.
    return entry;
}

namespace {
bool IsVariantId(const std::string& id) {
    // isalnum is undefined for negative values, so the cast is needed for bytes above 127.
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// What keeps `variants` from being a list of variants, or empty.
std::string VariantsProblem(const Json& variants) {
    if (!variants.is_array() || variants.empty()) return "they are not a list of variants";
    std::set<std::string> ids;
    std::int64_t total = 0;
    for (const Json& v : variants) {
        if (!v.is_object()) return "an entry is not an object";
        const auto id = v.find("id"), weight = v.find("weight"), values = v.find("values");
        if (id == v.end() || !id->is_string() || !IsVariantId(id->get<std::string>()))
            return "an id is missing or not made of letters, digits, '-' and '_'";
        // insert reports whether the id was new, so a repeat is caught in the same step.
        if (!ids.insert(id->get<std::string>()).second)
            return "the id \"" + id->get<std::string>() + "\" repeats";
        if (weight == v.end() || !weight->is_number_integer() || weight->get<std::int64_t>() < 0 ||
            weight->get<std::int64_t>() > 1000000)
            return "the weight of \"" + id->get<std::string>() + "\" is not a whole number from 0 to 1000000";
        if (values == v.end() || !values->is_object())
            return "the values of \"" + id->get<std::string>() + "\" are not an object";
        total += weight->get<std::int64_t>();
    }
    // A single weight may be 0, which gives that variant no players, but the total must be
    // positive because VariantIndex divides by it.
    return total > 0 ? "" : "their weights add up to 0";
}
} // namespace

void RemoteConfigFile::ReadVariants(const Json& root) {
    if (const auto experiment = root.find("experiment"); experiment != root.end()) {
        if (experiment->is_string() && IsVariantId(experiment->get<std::string>()))
            _experiment = experiment->get<std::string>();
        else
            Warn("The experiment id in the " + _source +
                 " is not a text of letters, digits, '-' and '_'; "
                 "using \"default\".");
    }
    const auto variants = root.find("variants");
    if (variants == root.end()) return;
    // One bad entry refuses the whole list, as dropping it alone would shift the shares of the
    // others. The check must come before the loop below, which reads id, weight and values without
    // testing that they exist.
    if (const std::string problem = VariantsProblem(*variants); !problem.empty()) {
        Warn("The variants in the " + _source + " are refused (" + problem +
             "): every player plays the file's own values.");
        return;
    }
    for (const Json& v : *variants) {
        VariantValues variant{v["id"].get<std::string>(), v["weight"].get<std::int64_t>(), {}};
        for (const auto& [key, value] : v["values"].items())
            variant.values[key] = EntryOf(value);
        _variants.push_back(std::move(variant));
    }
}

std::size_t RemoteConfigFile::VariantIndex(const std::string& installId, const std::string& experiment,
                                           const std::vector<std::int64_t>& weights) {
    // Hashing the experiment with the install id gives a player the same variant at each start
    // while the weights stay the same, and a new experiment id deals the players out afresh.
    const std::string id = Digest(experiment + "/" + installId);
    const std::uint64_t hash = std::stoull(id, nullptr, 16);
    std::int64_t total = 0;
    for (const std::int64_t w : weights)
        total += w;
    // The weights must add up to more than 0. With weights 50, 30 and 20 and a remainder of 65,
    // the first step leaves 15, which is below 30, so index 1 is returned.
    std::int64_t point = static_cast<std::int64_t>(hash % static_cast<std::uint64_t>(total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (point < weights[i]) return i;
        point -= weights[i];
    }
    return weights.size() - 1;
}

void RemoteConfigFile::ChooseVariant(const std::string& installId) {
    if (_variants.empty()) return;
    std::vector<std::int64_t> weights;
    for (const VariantValues& v : _variants)
        weights.push_back(v.weight);
    const VariantValues& chosen = _variants[VariantIndex(installId, _experiment, weights)];
    _variant = chosen.id;
    // Keys the variant does not name keep the file's value. The overwrite is not undone, so a
    // second call with another install id would add to the first variant's values, and lookups
    // made before the call see the file's own.
    for (const auto& [key, entry] : chosen.values)
        _values[key] = entry;
}

// FNV-1a over the file's bytes, as 16 hex digits: the same file gives the same id on every device.
std::string RemoteConfigFile::Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast gives bytes above 127 the same value whether char is signed or not; the
        // multiplication wraps modulo 2 to the 64th.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(16, '0');
    // Fills from the right, lowest four bits first, so small hashes keep their leading zeros and
    // the length stays 16.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        id[static_cast<std::size_t>(i)] = kDigits[hash & 15];
    return id;
}

RemoteConfigFile RemoteConfigFile::FromFile(const std::filesystem::path& path, bool required) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        RemoteConfigFile file;
        file._source = "remote configuration file " + path.string();
        // A missing optional file is normal and stays silent. Something that exists but is not a
        // regular file, such as a directory, is warned about even when not required.
        if (required || std::filesystem::exists(path, ec))
            file.Warn("Cannot read the " + file._source + " (" +
                      (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file") +
                      "): every remote value takes its default.");
        return file;
    }
    const InputFile::Read read = InputFile::ReadAll(path, kMaxFileBytes);
    if (!read.ok) {
        RemoteConfigFile file;
        file._source = "remote configuration file " + path.string();
        file.Warn("Cannot read the " + file._source + " (" + read.error +
                  "): every remote value takes its default.");
        return file;
    }
    return FromText(read.text, "remote configuration file " + path.string());
}

const RemoteConfigFile::Entry* RemoteConfigFile::Ask(std::string_view key) const {
    // Noted even when the file lacks the key. The lookup first avoids building a string for a key
    // already asked.
    if (_asked.find(key) == _asked.end()) _asked.emplace(key);
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> RemoteConfigFile::FindInt(std::string_view key) const {
    const Entry* entry = Ask(key);
    if (!entry) return std::nullopt;
    // Checked before narrowing: 3000000000 gives nothing rather than a wrapped number. A Real is
    // accepted below when it is whole, so 3.0 reads as 3.
    if (entry->type == Type::Integer && entry->integer >= std::numeric_limits<std::int32_t>::min() &&
        entry->integer <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(entry->integer);
    if (entry->type == Type::Real && FitsInt32(entry->real)) return static_cast<std::int32_t>(entry->real);
    return std::nullopt;
}

std::optional<float> RemoteConfigFile::FindFloat(std::string_view key) const {
    const Entry* entry = Ask(key);
    if (!entry) return std::nullopt;
    // Each 64-bit integer lies within a float's range, but large ones are rounded: 16777217
    // becomes 16777216.
    if (entry->type == Type::Integer) return static_cast<float>(entry->integer);
    if (entry->type == Type::Real && std::isfinite(entry->real) &&
        std::fabs(entry->real) <= static_cast<double>(std::numeric_limits<float>::max()))
        return static_cast<float>(entry->real);
    return std::nullopt;
}

std::optional<bool> RemoteConfigFile::FindBool(std::string_view key) const {
    const Entry* entry = Ask(key);
    // Nothing is converted: 1 or "true" in the file is not a switch.
    if (!entry || entry->type != Type::Bool) return std::nullopt;
    return entry->flag;
}

std::optional<std::string> RemoteConfigFile::FindString(std::string_view key) const {
    const Entry* entry = Ask(key);
    if (!entry || entry->type != Type::String) return std::nullopt;
    return entry->text;
}

RemoteValueState RemoteConfigFile::State(std::string_view key, RemoteKind kind) const {
    if (!Has(key)) {
        // No Find call runs on this path, so the key is noted here; if ChooseVariant adds it
        // later, it still counts as known.
        Ask(key);
        return RemoteValueState::Absent;
    }
    bool found = false;
    // Asks the same Find methods the readers use, so the state agrees with what they would get,
    // range limits included.
    switch (kind) {
    case RemoteKind::WholeNumber:
        found = FindInt(key).has_value();
        break;
    case RemoteKind::Number:
        found = FindFloat(key).has_value();
        break;
    case RemoteKind::Switch:
        found = FindBool(key).has_value();
        break;
    case RemoteKind::Text:
        found = FindString(key).has_value();
        break;
    }
    return found ? RemoteValueState::Present : RemoteValueState::WrongKind;
}

std::vector<std::string> RemoteConfigFile::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : _values)
        keys.push_back(entry.first);
    return keys;
}

void RemoteConfigFile::WarnWrongKind(std::string_view key, RemoteKind expected,
                                     const std::string& defaultText) const {
    const auto it = _values.find(key);
    const std::string held = it == _values.end() ? std::string("nothing") : it->second.shown;
    if (it != _values.end()) {
        const Entry& e = it->second;
        // Tells a number that is merely too large from one of the wrong kind. For a whole number,
        // 3000000000 or 1e999 is reported as out of range, while 2.5 falls through to the message
        // that names the expected kind.
        const bool whole = e.type == Type::Integer ||
                           (e.type == Type::Real && (!std::isfinite(e.real) || std::floor(e.real) == e.real));
        const char* range = nullptr;
        if (expected == RemoteKind::WholeNumber && whole)
            range = "a whole number here is from -2147483648 to 2147483647";
        // FindFloat refuses a numeric entry only for its size, so being a number is enough here.
        if (expected == RemoteKind::Number && (e.type == Type::Integer || e.type == Type::Real))
            range = "a number here is at most 3.4e38 either way";
        if (range) {
            Warn("Remote value \"" + std::string(key) + "\" in the " + _source + " is " + held +
                 ", out of range (" + range + "); using the default " + defaultText + ".");
            return;
        }
    }
    Warn("Remote value \"" + std::string(key) + "\" in the " + _source + " should be " + KindName(expected) +
         " but is " + held + "; using the default " + defaultText + ".");
}

int RemoteConfigFile::WarnUnknownKeys() const {
    int count = 0;
    for (const auto& entry : _values) {
        const std::string& key = entry.first;
        // Keys named by an earlier call are skipped, so the returned count covers only those new
        // to this call.
        if (_asked.count(key) || _warnedUnknown.count(key)) continue;
        _warnedUnknown.insert(key);
        // Counting goes on past the limit, so the summary can give the remainder: three keys over
        // kUnknownKeysNamed are reported as 3 more.
        if (++count <= kUnknownKeysNamed)
            Warn("Unknown remote key \"" + key + "\" in the " + _source + " is ignored (a typo?).");
    }
    if (count > kUnknownKeysNamed)
        Warn("Unknown remote keys in the " + _source + ": " + std::to_string(count - kUnknownKeysNamed) +
             " more are ignored besides the " + std::to_string(kUnknownKeysNamed) + " named.");
    return count;
}

void RemoteConfigFile::Warn(const std::string& message) const {
    // Kept as well as logged, so that the messages can be read back from the object.
    _warnings.push_back(message);
    LogWarning(message);
}

} // namespace orbit::platform
