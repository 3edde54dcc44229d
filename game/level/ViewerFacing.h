#pragma once
// Keeps its object turned to the main camera: leaning `lean` degrees away from facing it and turning
// about the line of sight at `turnSpeed` degrees a second (scaled time). A ring under it shows the
// viewer the same open ellipse, slowly turning, however its parent spins or tilts.
#include "engine/Component.h"

class ViewerFacing : public orbit::Component {
public:
    float lean = 65.0f;      // degrees: 0 faces the viewer, 90 is edge on
    float turnSpeed = 90.0f; // degrees a second about the line of sight

    void OnEnable() override;
    void Update() override;

private:
    void Face();

    float _turn = 0.0f; // degrees about the line of sight
};
