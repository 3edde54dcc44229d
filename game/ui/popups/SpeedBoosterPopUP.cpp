/*
 * Writes the offer's terms each time the pop-up is shown, taking the boost length and the two spin
 * speeds from the remote settings.
 */
#include "game/ui/popups/SpeedBoosterPopUP.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"

std::string SpeedBoosterPopUP::Details(float seconds, float timesFaster) {
    char text[64];
    // One decimal where it says something ("3.4x"), none for a whole number ("2x").
    const float tenths = std::round(timesFaster * 10.0f) / 10.0f;
    // A ratio of 3.42 rounds to 3.4 and keeps its decimal, while 2.04 rounds to 2.0 and prints as
    // "2x". The tolerance absorbs float error.
    if (std::fabs(tenths - std::round(tenths)) < 0.05f)
        std::snprintf(text, sizeof text, "%dx faster for %d s", static_cast<int>(std::round(tenths)),
                      static_cast<int>(std::lround(seconds)));
    else
        std::snprintf(text, sizeof text, "%.1fx faster for %d s", static_cast<double>(tenths),
                      static_cast<int>(std::lround(seconds)));
    return text;
}

void SpeedBoosterPopUP::OpenFromQueue() {
    UICloseUpgradesPopUpPanel::OpenFromQueue();
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    // The slowest speed is the divisor below, so zero or less leaves the text as it was.
    if (!detailsText || !remote || remote->minRotateSpeedValue <= 0.0f) return;
    detailsText->text =
        Details(remote->autoBoostDuration, remote->maxRotateSpeedValue / remote->minRotateSpeedValue);
}
