#pragma once
// Decides when an interstitial may show. One clock, the seconds since the last interstitial
// request that passed the gate: in play it asks at maxTimeInterval; level boundaries and triggers
// ask from minTimeInterval on. interPerLevelActive picks the mode, pop-ups hold the clock, a watched
// rewarded advert pushes it back by rwCooldown. New players get newUserInterstitialTimeInterval
// until the first request that passes the gate.
#include "engine/Component.h"

class InterstitialController : public orbit::Component {
public:
    float minTimeInterval = 0.0f;    // clock needed for boundary and triggered interstitials
    float maxTimeInterval = 0.0f;    // clock at which play asks for one
    bool showedNewUserInter = false; // the new-user interval is in force
    bool interAvailable = true;      // false while a pop-up holds interstitials

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartCounting();
    void TriggerInterstitial(bool inLevelInter);
    void StopInter();
    void ContinueInter();
    void OnRwWatched();
    void ResetTime();

    float timeInterval() const { return _timeInterval; }
    bool isCounting() const { return _isCounting; }

private:
    void OnLevelWin();
    void OnPrevLevel();
    void SetValues();
    void SetNewUserValues();
    void ShowInter(bool inLevelInter);

    bool _isCounting = false;
    float _timeInterval = 0.0f; // the clock, seconds
};
