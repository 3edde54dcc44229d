#pragma once
// One remote tuning value: its key, the RemoteConfigManager field it fills, how it is read, its
// built-in default and the range the game accepts. RemoteValues holds the one table of them.
#include <limits>
#include <string>
#include <variant>
#include <vector>

struct RemoteConfigFields;

enum class RemoteValueKind {
    Switch,          // true / false
    WholeNumber,     // an integer (a float field takes it as whole seconds)
    Number,          // a decimal with "." whatever the locale
    Text,            // a string used as it is
    WholeNumberList, // whole numbers separated by "*", none below zero
    Economy,         // entries separated by ",", each three or more "*"-separated numbers, none below zero
};

struct RemoteValue {
    using Field = std::variant<std::monostate, bool RemoteConfigFields::*, int RemoteConfigFields::*,
                               float RemoteConfigFields::*, std::string RemoteConfigFields::*,
                               std::vector<int> RemoteConfigFields::*>;
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    const char* key;
    Field field; // none for the economy values, which the manager keeps by key, and for the text
                 // values the publisher layer reads itself (analytics_url, analytics_key)
    RemoteValueKind kind;
    const char* defaultText;  // the default as remote-config.json would write it (strings unquoted)
    double min = -kUnbounded; // a number outside [min, max] takes the default with a warning
    double max = kUnbounded;
    const char* about = "";

    // True when `value` lies in the accepted range (NaN never does).
    bool Accepts(double value) const { return value >= min && value <= max; }

    // The default, read as the field's type.
    bool DefaultSwitch() const;
    int DefaultWholeNumber() const;
    float DefaultNumber() const; // a whole number too, for a float field
    std::vector<int> DefaultList() const;
};
