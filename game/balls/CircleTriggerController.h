#pragma once
// Base of the ring-side reactions to a credited pass, on the object of a BallCircle. The argument
// of OnBallTriggered is the ring's look (its first child), not the ball.
#include "engine/Component.h"

namespace orbit {
class Transform;
}
class BallCircle;

class CircleTriggerController : public orbit::Component {
public:
    int& systemIndex() { return _systemIndex; }
    int systemIndex() const { return _systemIndex; }

protected:
    // Editor values: the scene's builder sets them through the accessors above.
    int _systemIndex = 0; // editor value: the ball system this ring belongs to

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnBallTriggered(orbit::Transform* ball) = 0;

private:
    BallCircle* ballCircle = nullptr;
};
