#pragma once
// Every remote tuning value of the game, read once from the publisher services when the game scene
// is created, before any other component's enable handler. Other components read these fields
// through the locator. Values that do not parse take the key's built-in default with one warning
// naming the key, so no list the game indexes is ever empty.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/LevelState.h"

class RemoteConfigManager : public orbit::Component {
public:
    int ExecutionOrder() const override { return ExecutionOrder::RemoteConfigManager; }
    void Awake() override; // the read

    // Field                                  Remote key                      Default
    std::vector<int> levelPrices;             // "phase_prices"               "2000000*50000000" (empty before the read)
    bool isRingAnimActive = true;             // "ring_animation_on"
    bool isMergeParticleActive = true;        // "ball_merge_animation_on"
    bool isDebugConsoleActive = false;        // "sr_debugger_on"
    bool isTargetTextActive = false;          // "target_text_on"
    float rotateBoostValue = 1.0f;            // "taptap_rotate_pace"
    float rotateSpeedValue = 2.0f;            // "ball_rotate_pace"
    float minRotateSpeedValue = 0.5f;         // "ball_min_pace"
    float maxRotateSpeedValue = 1.7f;         // "ball_max_pace"
    std::vector<int> ballPrices;              // "ball_prices"                "5*25*125*625*3125*15625*78125"
    bool isBannerActive = false;              // "banner_active"
    std::string levelIndexes = "1,2,3";       // "level_indexes"
    int levelLoopIndex = 0;                   // "level_loop_start_index"
    float systemRotateSpeed = 1.0f;           // "system_rotate_speed"
    float systemRotateThreshold = 3.0f;       // "system_rotate_threshold"
    float systemZoomRatio = 0.1f;             // "system_zoom_ratio"
    float systemZoomSpeed = 1.0f;             // "system_zoom_speed"
    float systemZoomThreshold = 3.0f;         // "system_zoom_threshold"
    float autoBoostDuration = 30.0f;          // "auto_boost_duration"
    float autoBoostButtonFreq = 200.0f;       // "auto_boost_button_freq"
    float minInterstitialTimeInterval = 30.0f;     // "inter_min_time"
    float maxInterstitialTimeInterval = 60.0f;     // "inter_max_time"
    float newUserInterstitialTimeInterval = 120.0f; // "new_user_interstitial_time"
    int rateUsLevel = 2;                      // "rate_us_level"
    bool autoBoostActive = false;             // "auto_boost_active"
    bool getLastMergedActive = false;         // "last_merged_active"
    bool rateUsActive = false;                // "rate_us_active"
    bool interActive = false;                 // "is_interstitial_active"
    bool doubleIncomeActive = false;          // "double_income_active"
    float doubleIncomeDuration = 30.0f;       // "double_income_duration"
    float doubleIncomeFreq = 120.0f;          // "double_income_freq"
    float doubleIncomeStartTime = 120.0f;     // "double_income_offer_time"
    float doubleIncomeActiveTime = 10.0f;     // "double_income_active_time"
    float autoBoostStartTime = 120.0f;        // "auto_boost_start_time" (whole number)
    int saveTimeInterval = 30;                // "save_time_interval", seconds between periodic saves
    bool freeUpgradeAvailable = false;        // "free_rw_upgrade_available"
    bool levelSystemActive = false;           // "level_system_active"
    bool specialBallActive = false;           // "special_ball_active"
    float specialBallActiveTime = 10.0f;      // "special_ball_impact_time"
    float specialBallFreq = 120.0f;           // "special_ball_freq_time"
    float specialBallStartTime = 240.0f;      // "special_ball_start_time" (whole number)
    int specialBallIncome = 30000;            // "special_ball_income"
    float rwCooldown = 15.0f;                 // "rw_cooldown" (whole number)
    bool interPerLevelActive = false;         // "inter_per_level_active"
    bool offlineIncomeActive = false;         // "offline_income_active": away earnings at start and resume
    int offlineMaxMinutes = 120;              // "offline_max_minutes": the away time is cut to this
    float offlineIncomeFactor = 1.0f;         // "offline_income_factor": times what the level earned away

    // The economy values of `econ` for level slot `slot`: base price, increment, ratio, ... A slot
    // below 0 takes the first entry, one beyond the list the last. Three zeros for a key outside the
    // five economy keys. `defaults` does not change the result. The level manager knows the slot
    // (the stored index modulo its record count); without one the stored index serves.
    std::vector<float> GetEconValues(const std::string& econ, const std::string& defaults,
                                     int slot = LevelState::LevelIndex()) const;

    // The five economy keys with their built-in strings, in reading order.
    static const std::vector<std::pair<std::string, std::string>>& EconDefaults();
    // Remote keys looked up by other components, so the unknown-key check knows them.
    static const std::vector<std::string>& RemoteKeysReadElsewhere();

    // Outside-data parsers: whole numbers and "."-decimals whatever the locale; false on any fault.
    static bool ParseWholeNumberList(const std::string& text, std::vector<int>& out);
    static bool ParseEconString(const std::string& text, std::vector<std::vector<float>>& out, std::string& problem);
    static bool ParseDecimal(const std::string& text, float& out);

private:
    std::vector<int> ReadWholeNumberList(const char* key, const char* defaultText);
    std::string ReadEconString(const std::string& key, const std::string& defaultText);

    std::vector<std::pair<std::string, std::string>> econKeyValuePairs; // empty before the read
};
