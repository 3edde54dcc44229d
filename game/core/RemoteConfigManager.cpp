/*
 * Fills the tuning fields from the table of remote values, in two passes over the same rows.
 * Construction writes the built-in defaults; Awake then asks the publisher services for each row
 * that is not read elsewhere, checks numbers against the row's range and falls back to the default
 * with a report. Economy rows have no field: their checked text is kept by key and split into
 * numbers again at each request, so before Awake such a request yields zeros.
 */
#include "game/core/RemoteConfigManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>
#include <variant>

#include "game/core/PublisherServices.h"
#include "game/core/RemoteValueParsers.h"
#include "game/core/RemoteValues.h"
#include "game/core/Split.h"

// [Read] -----------------------------------------------------------------------------------------

namespace {

// A row without a field, the economy's apart, is read where it is used: the publisher layer's
// texts, the review controller's switch.
bool ReadElsewhere(const RemoteValue& value) {
    return value.kind != RemoteValueKind::Economy && std::holds_alternative<std::monostate>(value.field);
}

// The warning for a number outside the accepted range, in the words the game has always used.
std::string OutOfRange(const RemoteValue& value, double number, const char* what) {
    std::ostringstream out;
    // Callers pass only numbers the row has refused, so one that is not below the minimum is
    // reported as above the maximum.
    if (number < value.min) {
        // A single whole number of 0 with minimum 1 reads "is not above zero" and leaves out the
        // caller's words; a list entry of 0 with the same minimum reads "has an entry below 1",
        // because its row is of another kind.
        if (value.min == 0)
            out << what << " below zero";
        else if (value.min == 1 && value.kind == RemoteValueKind::WholeNumber)
            out << "is not above zero";
        else
            out << what << " below " << value.min;
    } else {
        out << what << " above " << value.max;
    }
    return out.str();
}

} // namespace

RemoteConfigManager::RemoteConfigManager() {
    for (const RemoteValue& value : RemoteValues::All()) {
        // The type of the row's member pointer picks the branch at compile time, so each
        // assignment is compiled only for a matching field. Rows without a field match no branch
        // and change nothing.
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, bool RemoteConfigFields::*>)
                    this->*field = value.DefaultSwitch();
                else if constexpr (std::is_same_v<Field, int RemoteConfigFields::*>)
                    this->*field = value.DefaultWholeNumber();
                else if constexpr (std::is_same_v<Field, float RemoteConfigFields::*>)
                    this->*field = value.DefaultNumber();
                else if constexpr (std::is_same_v<Field, std::string RemoteConfigFields::*>)
                    this->*field = std::string(value.defaultText);
                // the lists stay empty until the read
            },
            value.field);
    }
}

const std::vector<std::pair<std::string, std::string>>& RemoteConfigManager::EconDefaults() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, std::string>> kDefaults = [] {
        std::vector<std::pair<std::string, std::string>> economy;
        for (const RemoteValue& value : RemoteValues::All())
            if (value.kind == RemoteValueKind::Economy) economy.emplace_back(value.key, value.defaultText);
        return economy;
    }();
    return kDefaults;
}

// Uses the same test that makes Read skip a row, so a key is either looked up here or named in
// this list, never both.
const std::vector<std::string>& RemoteConfigManager::RemoteKeysReadElsewhere() {
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> found;
        for (const RemoteValue& value : RemoteValues::All())
            if (ReadElsewhere(value)) found.emplace_back(value.key);
        return found;
    }();
    return kKeys;
}

// Takes the delivered list whole or not at all: with a minimum of 0, "10*-5*30" is refused because
// of its second entry, and the full default list replaces it.
std::vector<int> RemoteConfigManager::ReadWholeNumberList(const RemoteValue& value) {
    IPublisherServices& services = PublisherServices::Instance();
    std::vector<int> values;
    const bool parsed = RemoteValueParsers::ParseWholeNumberList(
        services.GetRemoteString(value.key, value.defaultText), values);
    // Prices and incomes below zero would turn a purchase into a gain.
    const auto outside =
        parsed ? std::find_if(values.begin(), values.end(), [&](int v) { return !value.Accepts(v); })
               : values.end();
    if (parsed && outside == values.end()) return values;
    // The entry is dereferenced only when parsing succeeded; the early return above has then ruled
    // out the end iterator.
    services.ReportBadRemoteValue(value.key,
                                  parsed ? OutOfRange(value, *outside, "has an entry")
                                         : "is not a list of whole numbers separated by \"*\"",
                                  std::string("\"") + value.defaultText + "\"");
    RemoteValueParsers::ParseWholeNumberList(value.defaultText, values);
    return values;
}

// Returns the text, not the parsed numbers. Parsing here serves only as a check, so that
// GetEconValues can later split the same text without reporting anything.
std::string RemoteConfigManager::ReadEconString(const RemoteValue& value) {
    IPublisherServices& services = PublisherServices::Instance();
    std::string text = services.GetRemoteString(value.key, value.defaultText);
    std::vector<std::vector<float>> entries;
    std::string problem;
    if (RemoteValueParsers::ParseEconString(text, entries, problem)) {
        // Points at the first refused number inside the parsed entries, which therefore have to
        // outlive the message built from it.
        const float* outside = nullptr;
        for (const std::vector<float>& entry : entries)
            for (const float& v : entry)
                if (!outside && !value.Accepts(v)) outside = &v;
        if (!outside) return text;
        problem = OutOfRange(value, *outside, "has a number");
        if (value.min == 0 && *outside < 0) problem += ", which would price an upgrade below zero";
    }
    services.ReportBadRemoteValue(value.key, problem, std::string("\"") + value.defaultText + "\"");
    return value.defaultText;
}

void RemoteConfigManager::Read(const RemoteValue& value) {
    using R = RemoteConfigFields;
    // This has to come before the switch: these rows hold no member pointer, so the std::get calls
    // below would throw. Economy rows pass, since their branch never touches the field.
    if (ReadElsewhere(value)) return;
    IPublisherServices& r = PublisherServices::Instance();
    switch (value.kind) {
    case RemoteValueKind::Economy:
        econKeyValuePairs.emplace_back(value.key, ReadEconString(value));
        return;
    case RemoteValueKind::WholeNumberList:
        this->*std::get<std::vector<int> R::*>(value.field) = ReadWholeNumberList(value);
        return;
    case RemoteValueKind::Switch:
        this->*std::get<bool R::*>(value.field) = r.GetRemoteBool(value.key, value.DefaultSwitch());
        return;
    case RemoteValueKind::Text:
        this->*std::get<std::string R::*>(value.field) = r.GetRemoteString(value.key, value.defaultText);
        return;
    case RemoteValueKind::WholeNumber: {
        int number = r.GetRemoteInt(value.key, value.DefaultWholeNumber());
        // With a range of 1 to 10, a delivered 0 is reported and the default is stored. The number
        // is not pulled to the nearest limit, and the default itself is not checked again.
        if (!value.Accepts(number)) {
            r.ReportBadRemoteValue(value.key, OutOfRange(value, number, "is"), value.defaultText);
            number = value.DefaultWholeNumber();
        }
        // A whole number of seconds may go into a float field.
        if (auto* field = std::get_if<int R::*>(&value.field))
            this->** field = number;
        else
            this->*std::get<float R::*>(value.field) = static_cast<float>(number);
        return;
    }
    case RemoteValueKind::Number: {
        float number = r.GetRemoteFloat(value.key, value.DefaultNumber());
        if (!value.Accepts(number)) {
            r.ReportBadRemoteValue(value.key, OutOfRange(value, number, "is"), value.defaultText);
            number = value.DefaultNumber();
        }
        this->*std::get<float R::*>(value.field) = number;
        return;
    }
    }
}

void RemoteConfigManager::Awake() {
    // The economy list is appended to, unlike the fields, which are overwritten; clearing it keeps
    // a repeated read from leaving duplicate keys.
    econKeyValuePairs.clear();
    for (const RemoteValue& value : RemoteValues::All())
        Read(value);
    // Has to follow the loop: the services warn about delivered keys that no lookup has asked for,
    // so an earlier call would also name keys the loop was about to read.
    PublisherServices::Instance().WarnUnknownRemoteKeys(RemoteKeysReadElsewhere());
}

// [Economy values] -------------------------------------------------------------------------------

std::vector<float> RemoteConfigManager::GetEconValues(const std::string& econ, int slot) const {
    const std::string* text = nullptr;
    for (const auto& [key, value] : econKeyValuePairs)
        if (key == econ) text = &value;
    // Three zeros let a caller index base price, increment and ratio even for an unknown key.
    if (!text) return {0.0f, 0.0f, 0.0f};

    const std::vector<std::string> entries = Split(*text, ',');
    if (slot < 0) slot = 0; // a stored index below 0 has no slot of its own
    // With three entries, slot 5 becomes 2, so levels past the end of the list keep its last
    // prices.
    if (slot >= static_cast<int>(entries.size())) slot = static_cast<int>(entries.size()) - 1;

    std::vector<float> values;
    // For the text "10*2*1.5,20*3*1.5", slot 1 selects "20*3*1.5" and gives 20, 3 and 1.5. The
    // result has as many numbers as the entry, not a fixed three.
    for (const std::string& part : Split(entries[static_cast<std::size_t>(slot)], '*')) {
        float value = 0.0f;
        RemoteValueParsers::ParseDecimal(part, value); // checked when it was read
        values.push_back(value);
    }
    return values;
}
