#pragma once
// Base of the ball-side reactions to a credited pass, on the object of a BallTrigger.
#include "engine/Component.h"

class BallController;
class BallTrigger;

class BallTriggerController : public orbit::Component {
public:
    int _systemIndex = 0; // editor value: the ball system this object belongs to

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnBallTriggered(BallController* ballController) = 0;

private:
    BallTrigger* ballTrigger = nullptr;
};
