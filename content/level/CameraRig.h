#pragma once
// The main camera on a holder at the centre of the level, and the drag gestures that turn the
// holder (CameraRotater) and move the camera nearer or farther (CameraZoom), and the framing that
// places the camera for the active systems (CameraFraming). Build it after the screens.
// Stable names: CameraHolder, MainCamera, CameraGestures.
#include "engine/Scene.h"

class CameraFraming;
class CameraRotater;
class CameraZoom;

struct CameraRig {
    orbit::GameObject* holder = nullptr;
    orbit::GameObject* camera = nullptr;
    CameraRotater* rotater = nullptr;
    CameraZoom* zoom = nullptr;
    CameraFraming* framing = nullptr;
};

CameraRig BuildCameraRig(orbit::Scene& scene);
