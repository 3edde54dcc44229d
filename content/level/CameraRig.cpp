#include "content/level/CameraRig.h"

#include "engine/Camera.h"
#include "engine/input/DragGesture.h"
#include "engine/input/ManualRotateGesture.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CameraFraming.h"
#include "game/level/CameraRotater.h"
#include "game/level/CameraZoom.h"

using namespace orbit;

namespace {
// The start pose; each level's data places the camera again when the level loads.
const Vector3 kCameraLocalPosition{0.0f, 10.0f, -20.0f};
constexpr float kDegreesPerPixel = 0.25f; // horizontal drag to turn of the holder
} // namespace

CameraRig BuildCameraRig(Scene& scene) {
    CameraRig rig;
    rig.holder = scene.CreateGameObject("CameraHolder");
    rig.camera = scene.CreateGameObject("MainCamera", rig.holder);
    rig.camera->transform().SetLocalPosition(kCameraLocalPosition);
    rig.camera->transform().SetLocalRotation(Quaternion::LookRotation(-kCameraLocalPosition));
    rig.camera->AddComponent<Camera>();

    GameObject* gestures = scene.CreateGameObject("CameraGestures");
    auto* drag = gestures->AddComponent<DragGesture>();
    auto* rotate = gestures->AddComponent<ManualRotateGesture>();
    rotate->target = &rig.holder->transform();
    rotate->xAxis = Vector3::Up();
    rotate->xMultiplier = kDegreesPerPixel;
    rotate->yMultiplier = 0.0f; // vertical drags zoom instead of tipping the view

    rig.rotater = gestures->AddComponent<CameraRotater>();
    rig.rotater->manualRotate() = rotate;
    rig.rotater->multiUpdate() = drag;
    rig.zoom = gestures->AddComponent<CameraZoom>();
    rig.zoom->cameraTransform() = &rig.camera->transform();
    rig.zoom->multiUpdate() = drag;

    // The framed area lies between the top bar (and the start title) and the upgrade row of the
    // screens built before. On the holder: the tutorial keeps the gestures off at first, never the
    // framing.
    rig.framing = rig.holder->AddComponent<CameraFraming>();
    rig.framing->zoom = rig.zoom;
    if (GameObject* top = scene.FindIncludingInactive("TopBar"))
        rig.framing->topEdge = &RectTransform::Of(*top);
    if (GameObject* row = scene.FindIncludingInactive("UpgradeRow"))
        rig.framing->bottomEdge = &RectTransform::Of(*row);
    if (GameObject* title = scene.FindIncludingInactive("StartTitlePlate"))
        rig.framing->titleEdge = &RectTransform::Of(*title);
    return rig;
}
