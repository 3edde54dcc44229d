/*
 * Translates a mode name into availability flags and a rewarded outcome; "none" leaves the outcome
 * as it was.
 */
#include "platform/AdNetworkSettings.h"

namespace orbit::platform {

bool AdNetworkSettings::ApplyMode(std::string_view mode) {
    if (mode == "none") {
        rewardedAvailable = false;
        interstitialAvailable = false;
        return true;
    }
    // Kept in a local until the name is recognised, so an unknown one returns before any field
    // changes.
    RewardedOutcome outcome;
    if (mode == "finish")
        outcome = RewardedOutcome::Finished;
    else if (mode == "skip")
        outcome = RewardedOutcome::Skipped;
    else if (mode == "fail")
        outcome = RewardedOutcome::Failed;
    else
        return false;
    rewardedAvailable = true;
    interstitialAvailable = true;
    rewardedOutcome = outcome;
    return true;
}

} // namespace orbit::platform
