#pragma once
// Counts the player's taps during a running level: every pointer press counts one. Reports them
// every sendEventTime seconds ("click_count_per_30s") and keeps the reported total for
// "level_completed".
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/World.h"

class LevelClickInfoManager : public orbit::Component {
public:
    static std::int32_t totalClickCount() { return _totalClickCount.get(); }

    float sendEventTime = 30.0f; // seconds between reports

    void OnEnable() override;
    void OnDisable() override;
    void Update() override; // counts pointer presses while the level runs

    void AddClick();

    std::int32_t clickCount() const { return _clickCount; }
    bool isCounting() const { return _isCounting; }
    // "click_count_per_" + sendEventTime in the default number format + "s".
    std::string ClickEventName() const;

private:
    void OnLevelStart();
    void OnLevelWin();
    void OnPrevLevel();
    void StartCounting();
    void StopCounting();
    void SendClickEvent();
    void ResetClickCount();
    void ResetTotalClickCount();
    void StopReportRoutine();
    orbit::Routine ReportRoutine();

    static inline orbit::HeldValue<std::int32_t> _totalClickCount; // taps of this level already reported
    std::int32_t _clickCount = 0;                                  // taps since the last report
    bool _isCounting = false;
    orbit::Coroutine _reportRoutine;
};
