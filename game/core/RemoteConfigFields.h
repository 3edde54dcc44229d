#pragma once
// The fields of RemoteConfigManager that the table of remote values (RemoteValues.cpp) fills: each
// row names its key, its default and its range. Before the read they hold the defaults, the lists
// are empty. A struct of their own, so that the table can point at them without the manager, which
// reads the table.
#include <string>
#include <vector>

struct RemoteConfigFields {
    std::vector<int> levelPrices{};
    bool isRingAnimActive{};
    bool isMergeParticleActive{};
    bool isDebugConsoleActive{};
    bool isTargetTextActive{};
    float rotateBoostValue{};
    float rotateSpeedValue{};
    float minRotateSpeedValue{};
    float maxRotateSpeedValue{};
    std::vector<int> ballPrices{};
    bool isBannerActive{};
    std::string levelIndexes{};
    int levelLoopIndex{};
    float systemRotateSpeed{};
    float systemRotateThreshold{};
    float systemZoomRatio{};
    float systemZoomSpeed{};
    float systemZoomThreshold{};
    float autoBoostDuration{};
    float autoBoostButtonFreq{};
    float minInterstitialTimeInterval{};
    float maxInterstitialTimeInterval{};
    float newUserInterstitialTimeInterval{};
    int rateUsLevel{};
    bool autoBoostActive{};
    bool getLastMergedActive{};
    bool rateUsActive{};
    bool interActive{};
    bool doubleIncomeActive{};
    float doubleIncomeDuration{};
    float doubleIncomeFreq{};
    float doubleIncomeStartTime{};
    float doubleIncomeActiveTime{};
    float autoBoostStartTime{};
    int saveTimeInterval{};
    bool freeUpgradeAvailable{};
    bool levelSystemActive{};
    bool specialBallActive{};
    float specialBallActiveTime{};
    float specialBallFreq{};
    float specialBallStartTime{};
    int specialBallIncome{};
    float rwCooldown{};
    bool interPerLevelActive{};
    bool offlineIncomeActive{};
    int offlineMaxMinutes{};
    bool offlineDoubleActive{};
    int freeUpgradeInterval{};
    float offlineIncomeFactor{};
};
