#pragma once
// Frames the level's content: places the main camera so that every active ball system - its whole
// orbit, its rings (shown or still to come) and their reactions - fits the room under the top bar
// and above the upgrade row (or beside it, where it stands at a side of a wide window: whichever
// shows the content bigger), with a margin, at the window's present shape. The camera keeps the turn and
// tilt the level gave it; only its position changes.
//
// While the start screen's title shows across the area, the area ends under it too.
//
// The framing is taken again when the level changes or the window changes shape (at once) and when
// the number of active systems changes or the title comes or goes (a smooth move over moveDuration,
// game time). Between those
// the camera is the player's: drags turn and zoom it, and the zoom's range is re-centred on each new
// framing.
// On a screen wider than tall the field of view narrows so that the horizontal angle is the one the
// camera had upright: a wide angle across a desktop window stretched the balls at its sides.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/ui/Rect.h"

namespace orbit {
class Camera;
class RectTransform;
} // namespace orbit
class BallSystem;
class BallSystemController;
class CameraZoom;

class CameraFraming : public orbit::Component {
public:
    static constexpr float kReactionSwing = 1.25f; // a press, tilt or pop takes a ring look this much further

    // Scene data.
    orbit::RectTransform* topEdge = nullptr;    // the framed area ends under it (the top bar)
    orbit::RectTransform* bottomEdge = nullptr; // ... and above or beside it (the upgrade row)
    orbit::RectTransform* titleEdge = nullptr;  // ... and under it while it shows (the start title)
    CameraZoom* zoom = nullptr;                 // its range follows the framing
    float margin = 0.025f;                      // of the area's width and height, on each side
    float sideMargin = 0.0125f;                 // the same beside the buttons: a wide screen is short
    float moveDuration = 0.8f;                  // seconds to the framing of a new system

    // Where a camera turned by `rotation` must stand so that every point lies inside `viewport`
    // (fractions of the screen, origin bottom-left) for a vertical field of view `fovY` (degrees) and
    // an aspect (width / height): as near as that allows, centred in the room left over.
    static orbit::Vector3 FitPosition(const orbit::Quaternion& rotation,
                                      const std::vector<orbit::Vector3>& points, float fovY, float aspect,
                                      const orbit::Rect& viewport);
    // Points around a system that hold its orbit, rings and reactions at any angle of its arms.
    static void AddContentPoints(const BallSystem& system, std::vector<orbit::Vector3>& points);

    void Update() override;

private:
    // Free rooms of the screen (fractions, origin bottom-left), margins taken off.
    std::vector<orbit::Rect> Rooms() const;
    bool TargetPosition(orbit::Vector3& position) const;
    bool TitleShown() const;
    void FitFieldOfView(orbit::Camera& camera);

    orbit::Ref<BallSystemController> _framedController;
    int _framedSystems = -1;
    int _framedScreen = -1;
    bool _framedTitle = false;
    float _uprightFieldOfView = 0.0f; // the camera's own, before any narrowing
    orbit::Vector3 _from, _to;
    float _moveTime = 0.0f; // seconds into the present move; >= moveDuration when none runs
};
