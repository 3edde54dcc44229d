#pragma once
// The one table of remote tuning values, in reading order. It gives RemoteConfigManager its field
// defaults and its reading (with the warnings), the README its list of keys and the remote-config
// fuzzer its dictionary; tools that propose values check them against its ranges.
//
// Adding a value: a field in RemoteConfigFields and one row in RemoteValues.cpp; then refresh the
// README's list and the dictionary (tests/game/core/RemoteValuesTests.cpp says how).
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/core/RemoteValue.h"

class RemoteValues {
public:
    static const std::vector<RemoteValue>& All();
    // The row of `key`, or null.
    static const RemoteValue* Find(const std::string& key);

    // The default of the row that fills `field` (a table without that row is a fault of the table).
    template <class T> static T Default(T RemoteConfigFields::*field);

    // The README's list: a Markdown table, one row per key.
    static std::string MarkdownTable();
    // A libFuzzer dictionary: every key as a quoted JSON string, then every default.
    static std::string FuzzDictionary();

    RemoteValues() = delete;
};

template <class T> T RemoteValues::Default(T RemoteConfigFields::*field) {
    for (const RemoteValue& value : All()) {
        const auto* own = std::get_if<T RemoteConfigFields::*>(&value.field);
        if (!own || *own != field) continue;
        if constexpr (std::is_same_v<T, bool>)
            return value.DefaultSwitch();
        else if constexpr (std::is_same_v<T, int>)
            return value.DefaultWholeNumber();
        else if constexpr (std::is_same_v<T, float>)
            return value.DefaultNumber();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.defaultText;
        else
            return value.DefaultList();
    }
    return T{};
}
