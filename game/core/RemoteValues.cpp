/*
 * Holds the table of remote values and the functions that search it or turn it into text. Each row
 * ties a key to a member of RemoteConfigFields (or to none), a kind, a default text, a range and a
 * description. Find and All hand out the rows themselves, while MarkdownTable and FuzzDictionary
 * walk them from top to bottom, so the order of the rows is also the order of the generated texts.
 * A changed key, default, range or description therefore changes those texts too.
 */
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/core/RemoteConfigFields.h"

namespace {

using K = RemoteValueKind;
using R = RemoteConfigFields;
// Used as -kAny and kAny for the open ends of a range. It is infinity, which is how RangeText
// tells an open end from a real limit.
constexpr double kAny = RemoteValue::kUnbounded;

// The table is built on the first call and stays until the program ends. As a local static it is
// built once even when several threads arrive together, and it is ready for a caller that runs
// during static initialisation. The columns follow the members of RemoteValue: key, field, kind,
// default text, min, max, about. The kind must suit the field's type, because
// RemoteValues::Default picks the reading by that type and not by the kind. An empty {} in the
// field column means no field, and Default can never match such a row.
const std::vector<RemoteValue>& Table() {
    // clang-format off
    static const std::vector<RemoteValue> kTable = {
        {"phase_prices", &R::levelPrices, K::WholeNumberList, "2000000*50000000", 0, kAny, "target price of each level: level n pays entry (n - 1) modulo the count"},
        {"ball_prices", &R::ballPrices, K::WholeNumberList, "5*25*125*625*3125*15625*78125", 0, kAny, "income of one pass by ball level; the last serves beyond"},
        {"ring_animation_on", &R::isRingAnimActive, K::Switch, "true", -kAny, kAny, "rings bounce when a ball passes"},
        {"banner_active", &R::isBannerActive, K::Switch, "false", -kAny, kAny, "show the advert banner"},
        {"ball_merge_animation_on", &R::isMergeParticleActive, K::Switch, "true", -kAny, kAny, "particles at a merge"},
        {"sr_debugger_on", &R::isDebugConsoleActive, K::Switch, "false", -kAny, kAny, "the debug console"},
        {"taptap_rotate_pace", &R::rotateBoostValue, K::Number, "1", -kAny, kAny, "speed added by a tap"},
        {"ball_rotate_pace", &R::rotateSpeedValue, K::Number, "2", -kAny, kAny, "spin speed factor of the ball systems"},
        {"ball_min_pace", &R::minRotateSpeedValue, K::Number, "0.5", -kAny, kAny, "slowest spin"},
        {"ball_max_pace", &R::maxRotateSpeedValue, K::Number, "1.7", -kAny, kAny, "fastest spin"},
        {"target_text_on", &R::isTargetTextActive, K::Switch, "false", -kAny, kAny, "the level label shows the target price"},
        {"level_indexes", &R::levelIndexes, K::Text, "1,2,3", -kAny, kAny, "level ids played in order, separated by \",\""},
        {"level_loop_start_index", &R::levelLoopIndex, K::WholeNumber, "0", -kAny, kAny, "entry of level_indexes the order repeats from"},
        {"system_rotate_speed", &R::systemRotateSpeed, K::Number, "1", -kAny, kAny, "camera turn by drag"},
        {"system_rotate_threshold", &R::systemRotateThreshold, K::Number, "3", -kAny, kAny, "drag before the camera turns"},
        {"system_zoom_ratio", &R::systemZoomRatio, K::Number, "0.1", -kAny, kAny, "zoom per pinch step"},
        {"system_zoom_speed", &R::systemZoomSpeed, K::Number, "1", -kAny, kAny, "zoom speed"},
        {"system_zoom_threshold", &R::systemZoomThreshold, K::Number, "3", -kAny, kAny, "pinch before the zoom moves"},
        {"auto_boost_duration", &R::autoBoostDuration, K::Number, "30", -kAny, kAny, "seconds of the automatic speed boost"},
        {"auto_boost_button_freq", &R::autoBoostButtonFreq, K::Number, "200", -kAny, kAny, "seconds before the speed booster returns"},
        {"inter_min_time", &R::minInterstitialTimeInterval, K::Number, "30", -kAny, kAny, "shortest time between interstitials"},
        {"inter_max_time", &R::maxInterstitialTimeInterval, K::Number, "60", -kAny, kAny, "longest time between interstitials"},
        {"new_user_interstitial_time", &R::newUserInterstitialTimeInterval, K::Number, "120", -kAny, kAny, "first interstitial of a new player"},
        {"rate_us_level", &R::rateUsLevel, K::WholeNumber, "2", -kAny, kAny, "level from which rate-us is offered"},
        {"rate_us_active", &R::rateUsActive, K::Switch, "false", -kAny, kAny, "offer rate-us"},
        {"show_native_android_rate_us", {}, K::Switch, "false", -kAny, kAny, "rate-us opens the store's own review dialog instead of the game's panel"},
        {"is_interstitial_active", &R::interActive, K::Switch, "false", -kAny, kAny, "show interstitials"},
        {"auto_boost_active", &R::autoBoostActive, K::Switch, "false", -kAny, kAny, "offer the speed booster"},
        {"last_merged_active", &R::getLastMergedActive, K::Switch, "false", -kAny, kAny, "offer the last merged ball"},
        {"double_income_active", &R::doubleIncomeActive, K::Switch, "false", -kAny, kAny, "offer double income"},
        {"double_income_duration", &R::doubleIncomeDuration, K::Number, "30", -kAny, kAny, "seconds of double income"},
        {"double_income_freq", &R::doubleIncomeFreq, K::Number, "120", -kAny, kAny, "seconds before the offer returns"},
        {"double_income_offer_time", &R::doubleIncomeStartTime, K::Number, "120", -kAny, kAny, "seconds into a level of the first offer"},
        {"double_income_active_time", &R::doubleIncomeActiveTime, K::Number, "10", -kAny, kAny, "seconds the offer stays"},
        {"save_time_interval", &R::saveTimeInterval, K::WholeNumber, "30", 1, kAny, "seconds between periodic saves"},
        {"free_rw_upgrade_available", &R::freeUpgradeAvailable, K::Switch, "false", -kAny, kAny, "offer unaffordable upgrades for an advert"},
        {"level_system_active", &R::levelSystemActive, K::Switch, "false", -kAny, kAny, "keep each level's progress (levels can be revisited)"},
        {"auto_boost_start_time", &R::autoBoostStartTime, K::WholeNumber, "120", -kAny, kAny, "seconds into a level of the first speed booster"},
        {"special_ball_active", &R::specialBallActive, K::Switch, "false", -kAny, kAny, "offer the special ball"},
        {"special_ball_impact_time", &R::specialBallActiveTime, K::Number, "10", -kAny, kAny, "seconds the special ball stays"},
        {"special_ball_freq_time", &R::specialBallFreq, K::Number, "120", -kAny, kAny, "seconds before the special ball returns"},
        {"special_ball_start_time", &R::specialBallStartTime, K::WholeNumber, "240", -kAny, kAny, "seconds into a level of the first special ball"},
        {"rw_cooldown", &R::rwCooldown, K::WholeNumber, "15", -kAny, kAny, "seconds a rewarded advert takes off the interstitial clock"},
        {"special_ball_income", &R::specialBallIncome, K::WholeNumber, "30000", -kAny, kAny, "income of a special-ball pass"},
        {"inter_per_level_active", &R::interPerLevelActive, K::Switch, "false", -kAny, kAny, "interstitials at level ends only, none inside a level"},
        {"offline_income_active", &R::offlineIncomeActive, K::Switch, "false", -kAny, kAny, "away earnings at start and resume"},
        {"offline_max_minutes", &R::offlineMaxMinutes, K::WholeNumber, "120", 0, kAny, "the away time is cut to this"},
        {"offline_income_factor", &R::offlineIncomeFactor, K::Number, "1", 0, kAny, "times what the level earned away"},
        {"offline_double_active", &R::offlineDoubleActive, K::Switch, "true", -kAny, kAny, "offer the away earnings doubled for an advert"},
        {"free_rw_upgrade_interval", &R::freeUpgradeInterval, K::WholeNumber, "0", 0, kAny, "seconds after a free upgrade before the next is offered"},
        {"analytics_url", {}, K::Text, "", -kAny, kAny, "where analytics batches are posted (http or https); empty: nothing is sent"},
        {"analytics_key", {}, K::Text, "", -kAny, kAny, "the collector's write key, sent with every batch and never logged"},
        {"ball_coefficients", {}, K::Economy, "10*10*15.1", 0, kAny, "add-ball price: base*increment*ratio per level slot"},
        {"merge_coefficients", {}, K::Economy, "50*30*100", 0, kAny, "merge price"},
        {"income_coefficients", {}, K::Economy, "20*40*2", 0, kAny, "ring-level price"},
        {"ring_coefficients", {}, K::Economy, "20*10*1500", 0, kAny, "add-ring price"},
        {"route_coefficients", {}, K::Economy, "20*10*1500", 0, kAny, "add-system price"},
    };
    // clang-format on
    return kTable;
}

// Gives the word for the Kind column of MarkdownTable. The switch has no default label, so
// compilers that check enum switches can point out a new kind that lacks a case.
const char* KindName(RemoteValueKind kind) {
    switch (kind) {
    case K::Switch:
        return "switch";
    case K::WholeNumber:
        return "whole number";
    case K::Number:
        return "number";
    case K::Text:
        return "text";
    case K::WholeNumberList:
        return "list of whole numbers";
    case K::Economy:
        return "economy";
    }
    // Reached only by a value that is none of the enumerators; running off the end of the function
    // would be undefined behaviour.
    return "";
}

// Prints a limit through a stream because std::to_string would show 0 as "0.000000". The stream
// keeps six significant digits unless told otherwise, so 1234567 would come out as 1.23457e+06.
std::string Bound(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Words the range for the Accepted column from whichever ends are finite. The row of
// save_time_interval has min 1 and an open top and gives "≥ 1"; phase_prices, a list with min 0,
// gives "each ≥ 0".
std::string RangeText(const RemoteValue& value) {
    const bool low = std::isfinite(value.min), high = std::isfinite(value.max);
    // In these kinds the limits belong to the single numbers inside the text, hence the "each" in
    // front. A list with both ends open returns before that and reads plainly "any".
    const bool entries = value.kind == K::WholeNumberList || value.kind == K::Economy;
    std::string text;
    if (low && high)
        text = Bound(value.min) + " … " + Bound(value.max);
    else if (low)
        text = "≥ " + Bound(value.min);
    else if (high)
        text = "≤ " + Bound(value.max);
    else
        return "any";
    return entries ? "each " + text : text;
}

} // namespace

// Returns the table and not a copy, so pointers to its rows stay valid until the program ends.
const std::vector<RemoteValue>& RemoteValues::All() {
    return Table();
}

// Searches from the top and returns the first row with exactly this key, upper and lower case
// counting as different. The caller must check for null before using the row; the row itself
// belongs to the table and must not be deleted.
const RemoteValue* RemoteValues::Find(const std::string& key) {
    for (const RemoteValue& value : Table())
        if (key == value.key) return &value;
    return nullptr;
}

// Writes the cells as they stand, so a "|" or a line break in a description would split its row.
// The row of rate_us_level becomes: | `rate_us_level` | whole number | `2` | any | level from
// which rate-us is offered |.
std::string RemoteValues::MarkdownTable() {
    std::string text = "| Key | Kind | Default | Accepted | What it sets |\n|---|---|---|---|---|\n";
    for (const RemoteValue& value : Table())
        text += std::string("| `") + value.key + "` | " + KindName(value.kind) + " | `" + value.defaultText +
                "` | " + RangeText(value) + " | " + value.about + " |\n";
    return text;
}

// Two passes over the table put every key before the first default. Each entry becomes one line
// inside its own pair of quotes.
std::string RemoteValues::FuzzDictionary() {
    // Keys and strings as they stand in the JSON, with their quotes; numbers and switches bare.
    std::vector<std::string> entries;
    // Adds an entry only when it is new and keeps the order of first appearance, which a sorted
    // set would lose. The default "false" stands in many rows but gives a single line.
    auto add = [&](const std::string& entry) {
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
    };
    // The literal puts a backslash and a quote on each side of the key, because a quote inside a
    // quoted dictionary entry has to be escaped. The key phase_prices ends up as
    // "\"phase_prices\"".
    for (const RemoteValue& value : Table())
        add(std::string("\\\"") + value.key + "\\\"");
    for (const RemoteValue& value : Table()) {
        // These kinds are strings in the JSON, so their defaults carry escaped quotes:
        // level_indexes gives "\"1,2,3\"", while save_time_interval gives "30". A new kind that is
        // written as a string has to be added here. The default text goes in without further
        // escaping, so it must hold no quote or backslash of its own.
        const bool quoted =
            value.kind == K::Text || value.kind == K::WholeNumberList || value.kind == K::Economy;
        add(quoted ? std::string("\\\"") + value.defaultText + "\\\"" : std::string(value.defaultText));
    }
    // A line that starts with "#" is a comment in a libFuzzer dictionary.
    std::string text = "# The remote keys and their defaults (RemoteValues::FuzzDictionary).\n";
    for (const std::string& entry : entries)
        text += "\"" + entry + "\"\n";
    return text;
}
