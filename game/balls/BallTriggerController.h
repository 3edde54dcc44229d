#pragma once
// Base of the ball-side reactions to a credited pass, on the object of a BallTrigger.
#include "engine/Component.h"

class BallController;
class BallTrigger;

class BallTriggerController : public orbit::Component {
public:
    int& systemIndex() { return _systemIndex; }
    int systemIndex() const { return _systemIndex; }

protected:
    // Editor values: the scene's builder sets them through the accessors above.
    int _systemIndex = 0; // editor value: the ball system this object belongs to

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnBallTriggered(BallController* ballController) = 0;

private:
    BallTrigger* ballTrigger = nullptr;
};
