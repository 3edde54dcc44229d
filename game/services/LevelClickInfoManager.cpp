/*
 * Counts taps in two stages: _clickCount gathers the current interval, then ReportRoutine sends it
 * and moves it into the static total. A level start clears both and starts the routine; a win or a
 * step to the previous level stops it.
 */
#include "game/services/LevelClickInfoManager.h"

#include <locale>
#include <sstream>

#include "engine/Input.h"
#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"

using namespace orbit;

void LevelClickInfoManager::OnEnable() {
    EventManager::OnLevelStart.Add(this, &LevelClickInfoManager::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &LevelClickInfoManager::OnLevelWin);
    EventManager::OnPreviousLevel.Add(this, &LevelClickInfoManager::OnPrevLevel);
}

void LevelClickInfoManager::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &LevelClickInfoManager::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &LevelClickInfoManager::OnLevelWin);
    EventManager::OnPreviousLevel.Remove(this, &LevelClickInfoManager::OnPrevLevel);
    // The report routine ends with the component; say so, so a later enable starts clean.
    _isCounting = false;
    _reportRoutine = {};
}

void LevelClickInfoManager::Update() {
    if (_isCounting && LevelManager::isLevelStarted && Input::GetMouseButtonDown(0)) AddClick();
}

void LevelClickInfoManager::AddClick() {
    ++_clickCount;
}

void LevelClickInfoManager::OnLevelStart() {
    // The total is cleared here rather than at the win, so that win handlers can still read it.
    ResetTotalClickCount();
    ResetClickCount();
    StartCounting();
}

void LevelClickInfoManager::OnLevelWin() {
    _isCounting = false;
    // Drops the unfinished interval: a win after 75 s with 30 s reports leaves the last 15 s of
    // taps out of the total.
    ResetClickCount();
    StopReportRoutine();
}

void LevelClickInfoManager::OnPrevLevel() {
    StopCounting();
}

void LevelClickInfoManager::StartCounting() {
    // Ends any earlier routine first, since two loops would both report and reset the same count.
    StopReportRoutine();
    _isCounting = true;
    _reportRoutine = StartCoroutine(ReportRoutine());
}

void LevelClickInfoManager::StopCounting() {
    _isCounting = false;
    StopReportRoutine();
}

void LevelClickInfoManager::StopReportRoutine() {
    if (_reportRoutine) StopCoroutine(_reportRoutine);
    _reportRoutine = {};
}

Routine LevelClickInfoManager::ReportRoutine() {
    // Tested only between waits, so clearing the flag alone would let one more report out; the
    // stop methods also end the routine.
    while (_isCounting) {
        co_await WaitForSeconds(sendEventTime);
        SendClickEvent();
        // Intervals of 12 and 8 taps send 12 and 8 and leave a total of 20.
        _totalClickCount.get() += _clickCount;
        ResetClickCount();
    }
}

std::string LevelClickInfoManager::ClickEventName() const {
    std::ostringstream out;
    // Fixes the decimal point whatever the global locale: 2.5 always gives "click_count_per_2.5s".
    out.imbue(std::locale::classic());
    out << sendEventTime;
    return "click_count_per_" + out.str() + "s";
}

void LevelClickInfoManager::SendClickEvent() {
    PublisherServices::Instance().SendAnalyticsEvent(ClickEventName(), LevelManager::GetCurrentLevel(),
                                                     {{"count", _clickCount}});
}

void LevelClickInfoManager::ResetClickCount() {
    _clickCount = 0;
}
void LevelClickInfoManager::ResetTotalClickCount() {
    _totalClickCount.get() = 0;
}
