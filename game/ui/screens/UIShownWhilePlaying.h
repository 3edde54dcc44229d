#pragma once
// Keeps `target` shown only while a level runs: hidden on the start and win screens, shown from the
// level's start. Whoever shows or hides this object itself (the tutorial, for its hints) keeps that
// say; this only adds "and only in play".
#include "engine/Component.h"

namespace orbit {
class GameObject;
}

class UIShownWhilePlaying : public orbit::Component {
public:
    orbit::GameObject* target = nullptr; // scene data: the part shown in play

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();
};
