#pragma once
// The ball side of a pass: when its collider enters a shown ring while the level runs, it credits
// the income, lets the ring play its text and effect and tells both groups of reactions.
#include "engine/Component.h"
#include "engine/Event.h"

class BallController;

class BallTrigger : public orbit::Component {
public:
    // Raised after each credited pass with the slot of the ball.
    orbit::Event<BallController*> OnBallTriggered;

    BallController*& ballController() { return _ballController; }
    BallController* ballController() const { return _ballController; }

    // The credited amount of a pass: (factor x base) x multiplier in 32-bit floats, rounded to the
    // nearest whole number, halves to even, kept within the 32-bit range.
    static int ComputeIncome(float ringFactor, int baseIncome, float incomeMultiplier);

    void OnTriggerEnter(orbit::Collider& other) override;

protected:
    // Editor values: the scene's builder sets them through the accessors above.
    BallController* _ballController = nullptr; // editor value (found at run time by the slice trigger)
};
