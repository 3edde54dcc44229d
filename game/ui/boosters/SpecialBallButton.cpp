/*
 * Runs a floating, timed offer for a special ball. OnEnable notes the position and starts a
 * routine that waits for the controller to accept a ball before the looping flight begins.
 * Meanwhile Update decides from the pop-up queue and the free slots whether the bubble can be seen
 * and whether its time runs. A completed advert and a lapsed countdown both go through
 * UIButtonsManager, which closes the bubble and plans its return; OnDisable stops the flight and
 * puts the bubble back.
 */
#include "game/ui/boosters/SpecialBallButton.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/BallSystemController.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/UIPopUpManager.h"
#include "game/ui/boosters/UIButtonsManager.h"

using namespace orbit;

namespace {
RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}

// Offsets of the bubble path from its start, in the parent's local units: 300 up per step, the
// last two steps 400, swinging +100, 0, -100, 0 sideways.
constexpr float kPathOffsets[8][2] = {{0, 0},    {100, 300},  {0, 600},  {-100, 900},
                                      {0, 1200}, {100, 1500}, {0, 1900}, {-100, 2300}};
} // namespace

void SpecialBallButton::OnEnable() {
    TimedUIRwButton::OnEnable(); // click listener, SetTime, countdown from full
    // Read before any flight starts. The path is relative to where the bubble stands, so without
    // the restore in OnDisable each opening would begin where the last flight broke off.
    startPos = transform().position();
    _movementRoutine = StartCoroutine(WaitForRoomThenFly());
}

void SpecialBallButton::Update() {
    const ::UIPopUpManager* queue = ManagerLocator::Find(&ManagerLocator::UIPopUpManager);
    const bool cardUp = queue && queue->head();
    const bool reachable = !cardUp && RoomForTheBall();
    // Hidden through the canvas group and not by deactivating the object: that would run
    // OnDisable, and the next opening would start the countdown from full.
    if (veil) {
        veil->alpha = reachable ? 1.0f : 0.0f;
        veil->blocksRaycasts = reachable;
        veil->interactable = reachable;
    }
    if (!cardUp) TimedUIRwButton::Update();
}

bool SpecialBallButton::RoomForTheBall() {
    BallSystemController* controller = BallSystemController::Instance();
    return controller && controller->CanGrantBall();
}

void SpecialBallButton::OnClickButton() {
    // An advert watched while every slot is taken would pay nothing.
    if (RoomForTheBall()) TimedUIRwButton::OnClickButton();
}

void SpecialBallButton::OnDisable() {
    UIRwButton::OnDisable();
    // The tween is killed before the position is restored, otherwise it could move the bubble away
    // again.
    Tweens::Kill(transform());
    transform().SetPosition(startPos);
    if (_movementRoutine) StopCoroutine(_movementRoutine);
    _movementRoutine = {};
}

Routine SpecialBallButton::WaitForRoomThenFly() {
    co_await WaitUntil([] {
        BallSystemController* controller = BallSystemController::Instance();
        return controller && controller->CanAddBall();
    });
    StartPathMovement();
}

void SpecialBallButton::SetTime() {
    duration = kOfferSeconds;
}

void SpecialBallButton::StartPathMovement() {
    StartFlyingBubbleAnim(gameObject());
}

void SpecialBallButton::StartFlyingBubbleAnim(GameObject& flyingBubbleObj) {
    Transform& t = flyingBubbleObj.transform();
    const Vector3 p = t.localPosition();
    std::vector<Vector3> waypoints;
    waypoints.reserve(8);
    // From a local position of (50, -200) the third waypoint is (50, 400) and the last (-50,
    // 2100).
    for (const auto& offset : kPathOffsets)
        waypoints.push_back(Vector3(p.x + offset[0], p.y + offset[1], p.z));
    // One pass takes the whole duration, so SetTime must have written it by now; the base OnEnable
    // sees to that before the routine starts.
    Tweens::PathLocal(t, std::move(waypoints), duration, PathType::CatmullRom, PathMode::Full3D, 10)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

int SpecialBallButton::SpecialBallSeconds(float seconds) {
    // Must come first: NaN fails both range tests below, and converting it to int is undefined. Of
    // ordinary values, 12.9 gives 12 and -0.5 gives 0.
    if (std::isnan(seconds)) return 0;
    // As a float the largest int rounds up to 2147483648, which no longer fits, so the test
    // includes equality.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (seconds <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(seconds); // toward zero
}

void SpecialBallButton::OnRwCompleted() {
    RemoteConfigManager* remote = Remote();
    if (!remote) return;
    if (BallSystemController* controller = BallSystemController::Instance())
        controller->AddSpecialBall(SpecialBallSeconds(remote->specialBallActiveTime));
    // Outside the controller check, so the bubble closes and its return is planned even when there
    // was no controller to take the ball.
    if (uIButtonsManager) uIButtonsManager->OnClickBoosterButton(remote->specialBallFreq, this);
}

void SpecialBallButton::OnRwFailed() {}

void SpecialBallButton::OnTimeEnded() {
    RemoteConfigManager* remote = Remote();
    if (uIButtonsManager && remote) uIButtonsManager->OnClickBoosterButton(remote->specialBallFreq, this);
}
