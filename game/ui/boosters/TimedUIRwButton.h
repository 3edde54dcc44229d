#pragma once
// A booster offer that lasts `duration` seconds of game time from each opening: fillImage drains
// from full to empty and OnTimeEnded ends the offer.
#include "game/ui/boosters/UIRwButton.h"

namespace orbit {
class Image;
}

class TimedUIRwButton : public UIRwButton {
public:
    orbit::Image* fillImage = nullptr; // fill = time left / duration
    float duration = 0.0f;             // seconds the offer stays; written by SetTime
    bool isCounting = false;           // true once the countdown started (never reset)

    void OnEnable() override;
    void Update() override;

    virtual void SetTime() = 0; // must write `duration`

    float timeLeft() const { return _time; }

protected:
    virtual void OnTimeEnded();
    void StartCounting();

private:
    float _time = 0.0f; // seconds left
};
