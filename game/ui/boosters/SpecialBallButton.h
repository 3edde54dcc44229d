#pragma once
// The special-ball bubble: an 11-second offer that starts to float up once a ball could be added,
// and on a watched advert adds a special ball for specialBallActiveTime (whole seconds). It returns
// specialBallFreq seconds after it closes, used or not. While a card of the pop-up queue is up the
// bubble waits: hidden and out of reach (it would fly behind the card), its time held. While no
// slot could take the ball it is hidden and out of reach too, its time running: an advert watched
// then would pay nothing.
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/ui/boosters/TimedUIRwButton.h"

namespace orbit {
class CanvasGroup;
class GameObject;
} // namespace orbit

class SpecialBallButton : public TimedUIRwButton {
public:
    static constexpr float kOfferSeconds = 11.0f;

    orbit::Vector3 startPos;            // world position at the last opening; restored on closing
    orbit::CanvasGroup* veil = nullptr; // hides the bubble while a card is up

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;        // the countdown, held while a card is up
    void OnClickButton() override; // the advert, only while a slot can take the ball
    void SetTime() override;
    void OnRwCompleted() override;
    void OnRwFailed() override;

    // Starts the endless flight of `flyingBubbleObj` along the bubble path, taking `duration`.
    void StartFlyingBubbleAnim(orbit::GameObject& flyingBubbleObj);

    // Whole seconds the special ball lasts for `seconds`: truncated toward zero, saturating.
    static int SpecialBallSeconds(float seconds);

protected:
    void OnTimeEnded() override;

private:
    static bool RoomForTheBall();
    orbit::Routine WaitForRoomThenFly();
    void StartPathMovement();

    orbit::Coroutine _movementRoutine; // empty until the first opening
};
