#include "game/core/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "game/core/PublisherServices.h"

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool ParseWholeNumber(const std::string& text, int& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    const auto result = std::from_chars(t.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

// [Parsers] --------------------------------------------------------------------------------------

bool RemoteConfigManager::ParseDecimal(const std::string& text, float& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    std::istringstream in(t);
    in.imbue(std::locale::classic()); // "." is the decimal point on every device
    float value = 0.0f;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return false;
    in.peek();
    if (!in.eof()) return false;
    out = value;
    return true;
}

bool RemoteConfigManager::ParseWholeNumberList(const std::string& text, std::vector<int>& out) {
    std::vector<int> values;
    for (const std::string& part : Split(text, '*')) {
        int value = 0;
        if (!ParseWholeNumber(part, value)) return false;
        values.push_back(value);
    }
    if (values.empty()) return false;
    out = std::move(values);
    return true;
}

bool RemoteConfigManager::ParseEconString(const std::string& text, std::vector<std::vector<float>>& out,
                                          std::string& problem) {
    std::vector<std::vector<float>> entries;
    for (const std::string& entryText : Split(text, ',')) {
        std::vector<float> numbers;
        for (const std::string& part : Split(entryText, '*')) {
            float value = 0.0f;
            if (!ParseDecimal(part, value)) {
                problem = "has a part that is not a number (\"" + part + "\")";
                return false;
            }
            numbers.push_back(value);
        }
        if (numbers.size() < 3) {
            problem = "has an entry with fewer than three numbers (\"" + entryText + "\")";
            return false;
        }
        entries.push_back(std::move(numbers));
    }
    out = std::move(entries);
    return true;
}

// [Read] -----------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& RemoteConfigManager::EconDefaults() {
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"ball_coefficients", "10*10*15.1"},   {"merge_coefficients", "50*30*100"},
        {"income_coefficients", "20*40*2"},    {"ring_coefficients", "20*10*1500"},
        {"route_coefficients", "20*10*1500"},
    };
    return defaults;
}

const std::vector<std::string>& RemoteConfigManager::RemoteKeysReadElsewhere() {
    static const std::vector<std::string> keys = {"show_native_android_rate_us"};
    return keys;
}

std::vector<int> RemoteConfigManager::ReadWholeNumberList(const char* key, const char* defaultText) {
    IPublisherServices& services = PublisherServices::Instance();
    std::vector<int> values;
    const bool parsed = ParseWholeNumberList(services.GetRemoteString(key, defaultText), values);
    // Prices and incomes below zero would turn a purchase into a gain.
    const bool negative = parsed && std::any_of(values.begin(), values.end(), [](int v) { return v < 0; });
    if (parsed && !negative) return values;
    services.ReportBadRemoteValue(key, negative ? "has an entry below zero" : "is not a list of whole numbers separated by \"*\"",
                                  std::string("\"") + defaultText + "\"");
    ParseWholeNumberList(defaultText, values);
    return values;
}

std::string RemoteConfigManager::ReadEconString(const std::string& key, const std::string& defaultText) {
    IPublisherServices& services = PublisherServices::Instance();
    std::string text = services.GetRemoteString(key, defaultText);
    std::vector<std::vector<float>> entries;
    std::string problem;
    if (ParseEconString(text, entries, problem)) {
        bool negative = false;
        for (const std::vector<float>& entry : entries)
            for (float v : entry) negative = negative || v < 0.0f;
        if (!negative) return text;
        problem = "has a number below zero, which would price an upgrade below zero";
    }
    services.ReportBadRemoteValue(key, problem, "\"" + defaultText + "\"");
    return defaultText;
}

void RemoteConfigManager::Awake() {
    IPublisherServices& r = PublisherServices::Instance();
    levelPrices = ReadWholeNumberList("phase_prices", "2000000*50000000");
    ballPrices = ReadWholeNumberList("ball_prices", "5*25*125*625*3125*15625*78125");

    isRingAnimActive = r.GetRemoteBool("ring_animation_on", true);
    isBannerActive = r.GetRemoteBool("banner_active", false);
    isMergeParticleActive = r.GetRemoteBool("ball_merge_animation_on", true);
    isDebugConsoleActive = r.GetRemoteBool("sr_debugger_on", false);
    rotateBoostValue = r.GetRemoteFloat("taptap_rotate_pace", 1.0f);
    rotateSpeedValue = r.GetRemoteFloat("ball_rotate_pace", 2.0f);
    minRotateSpeedValue = r.GetRemoteFloat("ball_min_pace", 0.5f);
    maxRotateSpeedValue = r.GetRemoteFloat("ball_max_pace", 1.7f);
    isTargetTextActive = r.GetRemoteBool("target_text_on", false);
    levelIndexes = r.GetRemoteString("level_indexes", "1,2,3");
    levelLoopIndex = r.GetRemoteInt("level_loop_start_index", 0);
    systemRotateSpeed = r.GetRemoteFloat("system_rotate_speed", 1.0f);
    systemRotateThreshold = r.GetRemoteFloat("system_rotate_threshold", 3.0f);
    systemZoomRatio = r.GetRemoteFloat("system_zoom_ratio", 0.1f);
    systemZoomSpeed = r.GetRemoteFloat("system_zoom_speed", 1.0f);
    systemZoomThreshold = r.GetRemoteFloat("system_zoom_threshold", 3.0f);
    autoBoostDuration = r.GetRemoteFloat("auto_boost_duration", 30.0f);
    autoBoostButtonFreq = r.GetRemoteFloat("auto_boost_button_freq", 200.0f);
    minInterstitialTimeInterval = r.GetRemoteFloat("inter_min_time", 30.0f);
    maxInterstitialTimeInterval = r.GetRemoteFloat("inter_max_time", 60.0f);
    newUserInterstitialTimeInterval = r.GetRemoteFloat("new_user_interstitial_time", 120.0f);
    rateUsLevel = r.GetRemoteInt("rate_us_level", 2);
    rateUsActive = r.GetRemoteBool("rate_us_active", false);
    interActive = r.GetRemoteBool("is_interstitial_active", false);
    autoBoostActive = r.GetRemoteBool("auto_boost_active", false);
    getLastMergedActive = r.GetRemoteBool("last_merged_active", false);
    doubleIncomeActive = r.GetRemoteBool("double_income_active", false);
    doubleIncomeDuration = r.GetRemoteFloat("double_income_duration", 30.0f);
    doubleIncomeFreq = r.GetRemoteFloat("double_income_freq", 120.0f);
    doubleIncomeStartTime = r.GetRemoteFloat("double_income_offer_time", 120.0f);
    doubleIncomeActiveTime = r.GetRemoteFloat("double_income_active_time", 10.0f);
    saveTimeInterval = r.GetRemoteInt("save_time_interval", 30);
    if (saveTimeInterval <= 0) { // the repeating save would run once and never again
        r.ReportBadRemoteValue("save_time_interval", "is not above zero", "30");
        saveTimeInterval = 30;
    }
    freeUpgradeAvailable = r.GetRemoteBool("free_rw_upgrade_available", false);
    levelSystemActive = r.GetRemoteBool("level_system_active", false);
    autoBoostStartTime = static_cast<float>(r.GetRemoteInt("auto_boost_start_time", 120));
    specialBallActive = r.GetRemoteBool("special_ball_active", false);
    specialBallActiveTime = r.GetRemoteFloat("special_ball_impact_time", 10.0f);
    specialBallFreq = r.GetRemoteFloat("special_ball_freq_time", 120.0f);
    specialBallStartTime = static_cast<float>(r.GetRemoteInt("special_ball_start_time", 240));
    rwCooldown = static_cast<float>(r.GetRemoteInt("rw_cooldown", 15));
    specialBallIncome = r.GetRemoteInt("special_ball_income", 30000);
    interPerLevelActive = r.GetRemoteBool("inter_per_level_active", false);
    offlineIncomeActive = r.GetRemoteBool("offline_income_active", false);
    offlineMaxMinutes = r.GetRemoteInt("offline_max_minutes", 120);
    if (offlineMaxMinutes < 0) {
        r.ReportBadRemoteValue("offline_max_minutes", "is below zero", "120");
        offlineMaxMinutes = 120;
    }
    offlineIncomeFactor = r.GetRemoteFloat("offline_income_factor", 1.0f);
    if (!(offlineIncomeFactor >= 0.0f)) { // below zero the away earnings would take money away
        r.ReportBadRemoteValue("offline_income_factor", "is below zero", "1");
        offlineIncomeFactor = 1.0f;
    }

    std::vector<std::string> econValues;
    for (const auto& [key, defaultText] : EconDefaults()) econValues.push_back(ReadEconString(key, defaultText));
    econKeyValuePairs.clear();
    for (std::size_t i = 0; i < econValues.size(); ++i) econKeyValuePairs.emplace_back(EconDefaults()[i].first, econValues[i]);

    r.WarnUnknownRemoteKeys(RemoteKeysReadElsewhere());
}

// [Economy values] -------------------------------------------------------------------------------

std::vector<float> RemoteConfigManager::GetEconValues(const std::string& econ, const std::string& /*defaults*/, int slot) const {
    const std::string* text = nullptr;
    for (const auto& [key, value] : econKeyValuePairs)
        if (key == econ) text = &value;
    if (!text) return {0.0f, 0.0f, 0.0f};

    const std::vector<std::string> entries = Split(*text, ',');
    if (slot < 0) slot = 0; // a stored index below 0 has no slot of its own
    if (slot >= static_cast<int>(entries.size())) slot = static_cast<int>(entries.size()) - 1;

    std::vector<float> values;
    for (const std::string& part : Split(entries[static_cast<std::size_t>(slot)], '*')) {
        float value = 0.0f;
        ParseDecimal(part, value); // checked when it was read
        values.push_back(value);
    }
    return values;
}
