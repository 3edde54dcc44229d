#pragma once
// The remote values a search may change, as a point of numbers on a log scale, and the remote
// values of any point. Every key is searched per level where the game reads it per level:
//
//   phase_prices        one target price per level searched (entry n - 1 for level n)
//   the economy keys    one factor per level slot on the entry's three price numbers (base price
//                       and increment stay whole numbers, the ratio keeps four significant digits)
//   ball_prices         one factor on every ball income (whole numbers), acting on every level
//   a number key        one factor on its value (a whole number where the key wants one), acting
//                       on every level
//
// A parameter is the natural logarithm of its value (prices) or of its factor (starting at 0), so
// a step is a ratio. Every point's values are checked with the game's own parsers and the ranges
// of the table of remote values (RemoteValues).
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class TuneSpace {
public:
    struct Parameter {
        std::string key;
        int entry = -1;           // the entry of the key's list; -1: the whole key
        double low = 0, high = 0; // bounds of the logarithm
        std::vector<int> levels;  // the level numbers it acts on
        std::string label;        // "phase_prices[2]"
    };
    using Values = std::map<std::string, std::string>; // remote key -> the text the game reads

    // `start` holds the values to start from for every key searched (the game's defaults or the
    // --start file), `levels` the level numbers with a target, `slots` the number of level records
    // (the economy entry of level n is slot (n - 1) mod slots). False with the reason on a key that
    // cannot be searched or a start value that does not parse.
    static bool Make(const std::vector<std::string>& keys, const Values& start,
                     const std::vector<int>& levels, int slots, TuneSpace& out, std::string& error);
    // The keys Make() can search, for messages: the lists, the economies and the numbers.
    static const std::vector<std::string>& SearchableKeys();
    // The table's default of `key`, as the game reads it.
    static std::string Default(const std::string& key);

    // Design constraints: no price or number but the targets moves further than `factor` from its
    // start (either way), so prices keep their shape; and the target prices rise from level to
    // level (each at least the one before).
    void LimitFactor(double factor);
    void KeepTargetsRising() { _rising = true; }

    const std::vector<Parameter>& parameters() const { return _parameters; }
    std::vector<double> Start() const;
    std::vector<double> Clamp(std::vector<double> point) const;
    // The remote values at `point`: only the keys searched.
    Values ValuesAt(const std::vector<double>& point) const;
    const Values& start() const { return _start; }
    // The values as the remote-config file the game reads: {"key":"text" or number,...}, put over
    // the other keys of `others`.
    static nlohmann::ordered_json Config(const Values& values,
                                         nlohmann::ordered_json others = nlohmann::ordered_json::object());
    static std::string ConfigJson(const Values& values);
    // Whether the game accepts `text` for `key`; the reason when not.
    static bool Valid(const std::string& key, const std::string& text, std::string& error);
    // Whether the game reads `value`, as a remote file holds it, for `key` without a warning (the
    // kind the game reads, and a value it accepts); the reason when not. `text` gets the value as
    // the game's parsers read it.
    static bool ValidInFile(const std::string& key, const nlohmann::ordered_json& value, std::string& text,
                            std::string& error);

    // Helpers shared with the tests.
    static std::string FormatDecimal(double value); // four significant digits, "." decimal point, no exponent

private:
    struct KeyEntries {
        std::string key;
        std::vector<std::vector<double>>
            entries; // economy: numbers per entry; lists: one entry of all numbers
        std::vector<std::vector<std::string>> texts; // the economy's numbers as given, kept where not scaled
    };
    std::string Render(const KeyEntries& entries, const std::vector<double>& point) const;

    std::vector<Parameter> _parameters;
    std::vector<KeyEntries> _keys;
    Values _start;
    bool _rising = false;
};
