/*
 * Counts an offer down frame by frame from a length the subclass supplies, mirrors the time left
 * in the fill image and ends the offer through OnTimeEnded.
 */
#include "game/ui/boosters/TimedUIRwButton.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"

using namespace orbit;

void TimedUIRwButton::OnEnable() {
    UIRwButton::OnEnable();
    // SetTime comes first because StartCounting copies `duration` into the time left.
    SetTime();
    StartCounting();
}

void TimedUIRwButton::StartCounting() {
    if (fillImage) fillImage->SetFillAmount(1.0f);
    isCounting = true;
    _time = duration;
}

void TimedUIRwButton::Update() {
    if (!isCounting) return;
    _time -= Time::deltaTime();
    // A zero duration shows as empty rather than dividing by zero.
    const float fill = duration > 0.0f ? _time / duration : 0.0f;
    // The last frame can overshoot: 0.01 s left minus a 0.02 s frame is negative and shows as 0.
    if (fillImage) fillImage->SetFillAmount(fill < 0.0f ? 0.0f : fill);
    // The count is not stopped here, so OnTimeEnded has to close the element or it is called again
    // next frame.
    if (_time <= 0.0f) OnTimeEnded();
}

void TimedUIRwButton::OnTimeEnded() {
    Close();
}
