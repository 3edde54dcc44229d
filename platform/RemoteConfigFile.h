#pragma once
// The local stand-in for the remote configuration service: one JSON object, remote key -> value,
// read from remote-config.json in the data directory or from --remote-config FILE.
//
// Kinds, as the lookups see them:
//   whole number  a JSON number with no fraction inside the signed 32-bit range (90, 90.0, 9e1)
//   number        any finite JSON number that fits a 32-bit float
//   switch        true or false
//   text          a JSON string
// A value of another kind is reported as WrongKind so the caller can warn and use its default; the
// warning says "out of range" for a number of the right kind beyond what the kind holds (a whole
// number past 32 bits, a number past a float, a number past even a double such as 1e999, which
// leaves the rest of the file readable).
// Numbers are always read with "." as the decimal point, whatever the locale. Every Find* marks the
// key as asked for; WarnUnknownKeys() then names each key of the file nobody asked for, since a
// typo must not pass silently. A file that is not a JSON object gives one warning and no values; a
// key written twice keeps its last value and is named in a warning.
//
// Variants. The object may hold an experiment: "experiment" (its id, a text; "default" without
// one) and "variants", a list of {"id":"A","weight":50,"values":{...}}. ChooseVariant() puts an
// installation in one of them by a stable hash of its install id and the experiment id, weighted,
// and that variant's values replace the file's own, key by key (each still read and refused per
// key like any other value). Variants that are not such a list (an id missing, repeated or not
// made of letters, digits, '-' and '_'; a weight that is not a whole number from 0; weights that
// add up to 0; values that are not an object) are refused whole with one warning: every
// installation plays the file's own values.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orbit::platform {

enum class RemoteKind { WholeNumber, Number, Switch, Text };
enum class RemoteValueState { Absent, Present, WrongKind };

class RemoteConfigFile {
public:
    static constexpr const char* kFileName = "remote-config.json";
    static constexpr std::size_t kMaxFileBytes = 4u << 20; // far beyond every key at its longest

    RemoteConfigFile() = default; // no data: every key absent
    static RemoteConfigFile FromText(std::string_view text, std::string source = "remote configuration");
    // A missing file gives no data quietly unless `required` (it was named on the command line).
    static RemoteConfigFile FromFile(const std::filesystem::path& path, bool required = false);

    bool IsLoaded() const { return _loaded; } // a JSON object was read
    const std::string& Source() const { return _source; }
    // Which values are in force, for analytics: a digest of the file read, "builtin" without one.
    std::string Id() const { return _loaded ? _id : "builtin"; }
    void ChooseVariant(const std::string& installId);
    const std::string& Variant() const { return _variant; } // empty outside an experiment
    const std::string& Experiment() const { return _experiment; }
    // Which variant an install of `experiment` plays, by weight (the same answer on every device).
    static std::size_t VariantIndex(const std::string& installId, const std::string& experiment,
                                    const std::vector<std::int64_t>& weights);
    static std::string Digest(std::string_view text);

    std::optional<std::int32_t> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<bool> FindBool(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;

    // Also marks the key as asked for.
    RemoteValueState State(std::string_view key, RemoteKind kind) const;
    bool Has(std::string_view key) const { return _values.find(key) != _values.end(); }
    std::vector<std::string> Keys() const;

    // One warning naming the key, what it holds and the default used instead.
    void WarnWrongKind(std::string_view key, RemoteKind expected, const std::string& defaultText) const;
    // One warning per key of the file never asked for (each key at most once), the first
    // UnknownKeysNamed by name and the rest as a count in one more; returns how many.
    int WarnUnknownKeys() const;
    static constexpr int kUnknownKeysNamed = 10;
    // Every warning this file printed, oldest first.
    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    enum class Type { Integer, Real, Bool, String, Other };
    struct Entry {
        Type type = Type::Other;
        std::int64_t integer = 0;
        double real = 0;
        bool flag = false;
        std::string text;  // the string value, for Type::String
        std::string shown; // the value as written, shortened, for messages
    };

    struct VariantValues {
        std::string id;
        std::int64_t weight = 0;
        std::map<std::string, Entry, std::less<>> values;
    };

    static Entry EntryOf(const nlohmann::json& value);
    void ReadVariants(const nlohmann::json& root);
    const Entry* Ask(std::string_view key) const;
    void Warn(const std::string& message) const;

    std::string _source = "remote configuration";
    bool _loaded = false;
    std::string _id; // Digest() of the text read
    std::string _experiment = "default";
    std::vector<VariantValues> _variants;
    std::string _variant;
    std::map<std::string, Entry, std::less<>> _values;
    mutable std::set<std::string, std::less<>> _asked;
    mutable std::set<std::string, std::less<>> _warnedUnknown;
    mutable std::vector<std::string> _warnings;
};

} // namespace orbit::platform
