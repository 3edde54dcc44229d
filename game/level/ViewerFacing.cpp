#include "game/level/ViewerFacing.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"

using namespace orbit;

void ViewerFacing::OnEnable() {
    _turn = 0.0f; // a pooled copy starts where a fresh one does
    Face();
}

void ViewerFacing::Update() {
    _turn = std::fmod(_turn + turnSpeed * Time::deltaTime(), 360.0f);
    Face();
}

void ViewerFacing::Face() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The object's up axis (a ring's) turned to the camera, leant over, then turned about the sight line.
    transform().SetRotation(camera->transform().rotation() * Quaternion::Euler(0.0f, 0.0f, _turn) *
                            Quaternion::Euler(lean - 90.0f, 0.0f, 0.0f));
}
