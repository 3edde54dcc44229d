#pragma once
// The wheel's adder: its merge turns the balls themselves (not their arms), gathers in two stages,
// places the merge effect by fixed offsets and plays the merge animation of the new look.
#include "engine/tween/TweenTypes.h"
#include "game/balls/BallAdder.h"

class WheelBallAdder : public BallAdder {
public:
    orbit::RotateMode rotateMode = orbit::RotateMode::FastBeyond360; // editor value

    void MergeBalls() override;

protected:
    void CreateMergedBall() override;
    void OnCreateMergeBallComplete() override;

private:
    orbit::Vector3 _checkingBallLocalPos;
    orbit::Vector3 _middleBallLocalPos;
};
