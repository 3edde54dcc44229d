#pragma once
// What the simulated advert network tells its users, always from inside SimulatedAdNetwork::Update,
// so on the caller's (main) thread and never inside the call that asked.
#include "platform/AdNetworkSettings.h"

namespace orbit::platform {

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnInitialized() {}
    virtual void OnBannerLoaded() {}
    virtual void OnRewardedOpened() {}
    virtual void OnRewardedResult(RewardedOutcome) {} // before OnRewardedClosed
    virtual void OnRewardedClosed() {}
    virtual void OnInterstitialOpened() {}
    virtual void OnInterstitialClosed() {}
    virtual void OnInterstitialFailed() {}
};

} // namespace orbit::platform
