/*
 * Turns remote keys and their start texts into a list of logarithmic parameters, and a point of
 * such numbers back into texts. Make() checks the start values, splits them into numbers and lays
 * out the parameters; Start() and Render() later match parameters to those numbers by key and
 * entry. ValuesAt() is the way out: it clamps the point, renders each key and falls back to the
 * start text where Valid() refuses the result. Make() empties the object first, so LimitFactor()
 * and KeepTargetsRising() must be called after it.
 */
#include "app/core/tune/TuneSpace.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/core/RemoteValueParsers.h"
#include "game/core/RemoteValues.h"
#include "game/core/Split.h"

namespace {
constexpr double kMaxWhole = std::numeric_limits<int>::max();
// About 21.49, the upper bound of a target price's logarithm, so exp() of a clamped parameter
// still fits an int.
const double kLogMaxWhole = std::log(kMaxWhole);
const double kFactorRange = std::log(1000.0); // a factor stays within 1/1000 .. 1000
constexpr double kLeastRatio = 1.1;           // of an economy's prices, one purchase to the next

// A key missing from the table counts as Text, so the helpers below take it neither for an economy
// nor for a number.
RemoteValueKind KindOf(const std::string& key) {
    const RemoteValue* row = RemoteValues::Find(key);
    return row ? row->kind : RemoteValueKind::Text;
}

bool IsEconomyKey(const std::string& key) {
    return KindOf(key) == RemoteValueKind::Economy;
}

bool IsNumberKey(const std::string& key) {
    return KindOf(key) == RemoteValueKind::Number || KindOf(key) == RemoteValueKind::WholeNumber;
}

// Rounds to the nearest whole number and keeps it within 1 .. 2147483647: a price scaled down to
// 0.3 becomes 1, not 0.
long long Whole(double value) {
    return static_cast<long long>(std::clamp(std::llround(value), 1LL, static_cast<long long>(kMaxWhole)));
}
} // namespace

const std::vector<std::string>& TuneSpace::SearchableKeys() {
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> k;
        for (const RemoteValue& row : RemoteValues::All())
            if (row.kind != RemoteValueKind::Switch && row.kind != RemoteValueKind::Text)
                k.push_back(row.key);
        return k;
    }();
    return kKeys;
}

std::string TuneSpace::Default(const std::string& key) {
    const RemoteValue* row = RemoteValues::Find(key);
    return row ? row->defaultText : "";
}

std::string TuneSpace::FormatDecimal(double value) {
    if (!std::isfinite(value) || value <= 0) return "0";
    // The digits after the point that leave four significant ones: 1.23456 has a floor(log10) of
    // 0, so 3 digits, "1.235"; 0.05 has -2, so 5 digits, "0.05000", cut to "0.05" below. From 1000
    // up there are none, and the whole part is written in full.
    const int digits = std::clamp(3 - static_cast<int>(std::floor(std::log10(value))), 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value); // the program keeps the "C" number format
    std::string out = text;
    // Only zeros after a decimal point may go; without this test "1200" would become "12".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

// Parses the text by the kind of its key, then holds each number in it against the key's range.
// `error` is written only on failure, and its text begins with the key, which Make() relies on for
// its own message.
bool TuneSpace::Valid(const std::string& key, const std::string& text, std::string& error) {
    const RemoteValue* row = RemoteValues::Find(key);
    if (!row) {
        error = key + " is not a remote key";
        return false;
    }
    auto inRange = [&](double value) {
        if (row->Accepts(value)) return true;
        error = key + " holds " + FormatDecimal(value) + ", outside what the game accepts";
        return false;
    };
    switch (row->kind) {
    case RemoteValueKind::Economy: {
        std::vector<std::vector<float>> entries;
        std::string problem;
        if (!RemoteValueParsers::ParseEconString(text, entries, problem)) {
            error = key + " " + problem;
            return false;
        }
        for (const auto& entry : entries)
            for (float v : entry)
                if (!inRange(v)) return false;
        return true;
    }
    case RemoteValueKind::WholeNumberList: {
        std::vector<int> values;
        if (!RemoteValueParsers::ParseWholeNumberList(text, values)) {
            error = key + " is not a list of whole numbers separated by *";
            return false;
        }
        for (int v : values)
            if (!inRange(v)) return false;
        return true;
    }
    case RemoteValueKind::WholeNumber:
    case RemoteValueKind::Number: {
        float value = 0;
        const bool whole = row->kind == RemoteValueKind::WholeNumber;
        // The value is parsed as a decimal even for a whole-number key, and the comparison with
        // floor() then turns away a fraction such as 2.5.
        if (!RemoteValueParsers::ParseDecimal(text, value) || (whole && value != std::floor(value))) {
            error = key + (whole ? " is not a whole number" : " is not a number");
            return false;
        }
        return inRange(value);
    }
    case RemoteValueKind::Switch:
    case RemoteValueKind::Text:
        break;
    }
    error = key + " is not a number the tuner can search";
    return false;
}

// Fills `out` key by key, so after a false return it may hold the keys handled before the failure
// and must not be used.
bool TuneSpace::Make(const std::vector<std::string>& keys, const Values& start,
                     const std::vector<int>& levels, int slots, TuneSpace& out, std::string& error) {
    out = TuneSpace{};
    // At least one slot, since the slot of a level is found by a modulo with this number.
    slots = std::max(slots, 1);
    const int lastLevel = levels.empty() ? 1 : *std::max_element(levels.begin(), levels.end());
    for (const std::string& key : keys) {
        const auto& searchable = SearchableKeys();
        if (std::find(searchable.begin(), searchable.end(), key) == searchable.end()) {
            error = "cannot search the remote key \"" + key + "\"; the keys the tuner searches are";
            for (const std::string& k : searchable)
                error += " " + k;
            return false;
        }
        // A second set of parameters for the same key would have no effect: Render() takes the
        // first one that matches key and entry.
        if (std::any_of(out._keys.begin(), out._keys.end(),
                        [&](const KeyEntries& k) { return k.key == key; })) {
            error = "the key \"" + key + "\" is named twice";
            return false;
        }
        const auto given = start.find(key);
        if (given == start.end()) {
            error = "no start value for \"" + key + "\"";
            return false;
        }
        if (!Valid(key, given->second, error)) {
            error = "the start value of " + error + ": \"" + given->second + "\"";
            return false;
        }
        out._start[key] = given->second;
        KeyEntries entries{key, {}, {}};
        if (IsEconomyKey(key)) {
            // Each entry is kept twice: as numbers to scale, and as the given texts, so that a
            // slot without a parameter is written back exactly as it came.
            for (const std::string& entry : Split(given->second, ',')) {
                std::vector<double> numbers;
                for (const std::string& part : Split(entry, '*')) {
                    float value = 0;
                    RemoteValueParsers::ParseDecimal(part, value);
                    numbers.push_back(value);
                }
                entries.entries.push_back(numbers);
                entries.texts.push_back(Split(entry, '*'));
            }
            // A slot past the last entry reads the last entry: write it out for every slot searched.
            const int used = std::min(lastLevel, slots);
            while (static_cast<int>(entries.entries.size()) < used) {
                entries.entries.push_back(entries.entries.back());
                entries.texts.push_back(entries.texts.back());
            }
            // Levels that share a slot share one parameter. With 4 slots and levels 1, 2 and 5,
            // slot 0 acts on levels 1 and 5 and slot 1 on level 2; the labels count from 1.
            std::map<int, std::vector<int>> levelsOfSlot;
            for (int level : levels)
                levelsOfSlot[(level - 1) % slots].push_back(level);
            for (const auto& [slot, acting] : levelsOfSlot)
                out._parameters.push_back({key, slot, -kFactorRange, kFactorRange, acting,
                                           key + "[" + std::to_string(slot + 1) + "]"});
        } else {
            std::vector<double> numbers;
            for (const std::string& part : Split(given->second, '*'))
                numbers.push_back(std::stod(part));
            if (key == "phase_prices") {
                // Level n pays entry (n - 1) mod length: one entry per level up to the last one searched.
                const std::size_t have = numbers.size();
                // `have` stays at the given length while the list grows: 100*200 with a last level
                // of 5 becomes 100*200*100*200*100. A modulo by the growing size would pick entry
                // 0 at each step.
                for (std::size_t i = have; i < static_cast<std::size_t>(lastLevel); ++i)
                    numbers.push_back(numbers[i % have]);
                // The parameters follow the order of `levels`, which must be ascending for the
                // rising rule in Clamp() to compare each level with the one before. The lower
                // bound 0 is the logarithm of a price of 1.
                for (int level : levels)
                    out._parameters.push_back({key,
                                               level - 1,
                                               0.0,
                                               kLogMaxWhole,
                                               {level},
                                               key + "[" + std::to_string(level) + "]"});
            } else {
                // Entry -1 marks one factor for the whole key, which Render() looks up as its
                // scale.
                out._parameters.push_back({key, -1, -kFactorRange, kFactorRange, levels, key});
            }
            entries.entries.push_back(numbers);
            if (IsNumberKey(key) && numbers.front() <= 0) {
                error = "cannot search \"" + key + "\" from " + given->second +
                        ": a factor only moves a value above 0";
                return false;
            }
        }
        out._keys.push_back(std::move(entries));
    }
    // Reached when no keys are given, or when the level list is empty and the keys are only
    // economies or phase_prices.
    if (out._parameters.empty()) {
        error = "no values to search";
        return false;
    }
    return true;
}

// A target price starts at its own logarithm (500 gives about 6.21), anything else at 0, a factor
// of 1. Make() has extended the price list to the last level, so the index exists.
std::vector<double> TuneSpace::Start() const {
    std::vector<double> point;
    for (const Parameter& p : _parameters) {
        if (p.key != "phase_prices") {
            point.push_back(0.0);
            continue;
        }
        const auto keyEntries =
            std::find_if(_keys.begin(), _keys.end(), [&](const KeyEntries& k) { return k.key == p.key; });
        point.push_back(std::log(keyEntries->entries.front()[static_cast<std::size_t>(p.entry)]));
    }
    return point;
}

void TuneSpace::LimitFactor(double factor) {
    // A factor of 2 gives room of about 0.69 either way, that is 0.5 to 2 times the start. A
    // factor below 1 counts as 1 and pins the values to their start.
    const double room = std::log(std::max(factor, 1.0));
    const std::vector<double> start = Start();
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        Parameter& p = _parameters[i];
        if (p.key == "phase_prices") continue; // the targets go where the times ask
        // Bounds are only ever narrowed, so after several calls the tightest factor holds.
        p.low = std::max(p.low, start[i] - room);
        p.high = std::min(p.high, start[i] + room);
    }
}

std::vector<double> TuneSpace::Clamp(std::vector<double> point) const {
    for (std::size_t i = 0; i < point.size() && i < _parameters.size(); ++i)
        point[i] = std::clamp(point[i], _parameters[i].low, _parameters[i].high);
    if (!_rising) return point;
    // The parameters of phase_prices come in level order: each level's at least the one before.
    const double* before = nullptr;
    for (std::size_t i = 0; i < point.size() && i < _parameters.size(); ++i) {
        if (_parameters[i].key != "phase_prices") continue;
        // Compares with the price before as already raised: 300, 200, 400 becomes 300, 300, 400.
        // The target prices share one upper bound, so the cut to `high` cannot put a level below
        // the one before.
        if (before) point[i] = std::min(std::max(point[i], *before), _parameters[i].high);
        before = &point[i];
    }
    return point;
}

std::string TuneSpace::Render(const KeyEntries& k, const std::vector<double>& point) const {
    // Finds the parameter that moves an entry, or null when none does; the entry then keeps its
    // start value. `point` must hold a number for each parameter.
    auto parameter = [&](int entry) -> const double* {
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (_parameters[i].key == k.key && _parameters[i].entry == entry) return &point[i];
        return nullptr;
    };
    std::string text;
    if (IsEconomyKey(k.key)) {
        for (std::size_t e = 0; e < k.entries.size(); ++e) {
            const double* x = parameter(static_cast<int>(e));
            const double factor = x ? std::exp(*x) : 1.0;
            if (e > 0) text += ",";
            // With a factor of 0.5, 100*10*1.5 becomes 50*5*1.1: the ratio would be 0.75 but is
            // held at 1.1, or at its start value if that is lower. Numbers from the fourth on keep
            // their given text.
            for (std::size_t n = 0; n < k.entries[e].size(); ++n) {
                const double v = k.entries[e][n];
                if (n > 0) text += "*";
                // Base price and increment are whole prices; the ratio and any further numbers are factors.
                if (n < 2 && x)
                    text += std::to_string(Whole(v * factor));
                else if (n == 2 && x)
                    // Each purchase dearer than the one before, as the start has it: the shape kept.
                    text += FormatDecimal(std::max(v * factor, std::min(v, kLeastRatio)));
                else
                    text += k.texts[e][n];
            }
        }
        return text;
    }
    const std::vector<double>& numbers = k.entries.front();
    const double* scale = parameter(-1);
    if (IsNumberKey(k.key)) {
        // Make() gives each number key a parameter with entry -1, so `scale` is not null here.
        const double value = numbers.front() * std::exp(*scale);
        const RemoteValue* row = RemoteValues::Find(k.key);
        // The clamp comes before the rounding, which can still shift the value slightly;
        // ValuesAt() therefore checks the finished text again.
        const double kept = std::clamp(value, std::max(row->min, 0.0), std::min(row->max, kMaxWhole));
        return row->kind == RemoteValueKind::WholeNumber ? std::to_string(Whole(kept)) : FormatDecimal(kept);
    }
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const double* own = parameter(static_cast<int>(n));
        // An entry's own parameter is the price itself, not a factor on it. If only level 2 of
        // 100*200 is searched and its parameter is ln 250, the result is 100*250.
        const double value = own ? std::exp(*own) : numbers[n] * (scale ? std::exp(*scale) : 1.0);
        if (n > 0) text += '*';
        text += std::to_string(Whole(value));
    }
    return text;
}

// The fallback works per key, so one refused text leaves the other keys at the point. Different
// points can give equal texts, as prices are whole: 100 times 1.003 is still 100.
TuneSpace::Values TuneSpace::ValuesAt(const std::vector<double>& point) const {
    const std::vector<double> clamped = Clamp(point);
    Values values;
    for (const KeyEntries& k : _keys) {
        std::string text = Render(k, clamped);
        std::string error;
        values[k.key] =
            Valid(k.key, text, error) ? text : _start.at(k.key); // never a value the game would refuse
    }
    return values;
}

bool TuneSpace::ValidInFile(const std::string& key, const nlohmann::ordered_json& value, std::string& text,
                            std::string& error) {
    const bool number = IsNumberKey(key);
    text = value.is_string() ? value.get<std::string>() : value.dump();
    // The first test catches text for a number key and anything but text for the other keys; the
    // second catches true, null, lists and objects for a number key. `text` is filled even when
    // the answer is false.
    if (value.is_string() == number || (number && !value.is_number())) {
        error =
            key + (number ? " as text; the game reads a number" : " as a number; the game reads it as text");
        return false;
    }
    return Valid(key, text, error);
}

std::string TuneSpace::ConfigJson(const Values& values) {
    return Config(values).dump(2) + "\n";
}

// Works on its own copy of the other keys: a key already there keeps its place and gets the new
// value, a new one goes to the end. Number texts should have passed Valid(), as stoll() and
// parse() throw on text they cannot read.
nlohmann::ordered_json TuneSpace::Config(const Values& values, nlohmann::ordered_json out) {
    for (const auto& [key, text] : values) {
        if (!IsNumberKey(key))
            out[key] = text;
        else if (KindOf(key) == RemoteValueKind::WholeNumber)
            out[key] = std::stoll(text);
        else
            out[key] = nlohmann::ordered_json::parse(text); // "." and no exponent: a JSON number as it stands
    }
    return out;
}
