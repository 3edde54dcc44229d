#pragma once
// What the simulated advert network does, and the names of its modes (`--ads MODE`, `ads MODE`).
#include <optional>
#include <string_view>

namespace orbit::platform {

// The values the publisher layer reports for a shown rewarded advert.
enum class RewardedOutcome { Failed = 0, Skipped = 1, Finished = 2 };

enum class AdvertKind { None, Rewarded, Interstitial };

struct AdNetworkSettings {
    double initializationDelaySeconds = 0;                       // real seconds until the SDK reports ready
    bool rewardedAvailable = true;                               // a rewarded video can be shown
    bool interstitialAvailable = true;                           // an interstitial is ready
    RewardedOutcome rewardedOutcome = RewardedOutcome::Finished; // how a shown rewarded advert ends
    double advertSeconds = 0; // real seconds an advert lasts; 0 = one frame

    // "finish", "skip", "fail": adverts available, rewarded ones end that way; "none": nothing is
    // available. Other names leave the settings as they are and answer false.
    bool ApplyMode(std::string_view mode);
};

} // namespace orbit::platform
