#pragma once
// One ball system of a level: the links to its adder, mover and ring adder.
#include "engine/Component.h"

class BallAdder;
class BallMover;
class BallCircleAdder;

class BallSystem : public orbit::Component {
public:
    BallAdder* ballAdder = nullptr; // or its wheel variant
    BallMover* ballMover = nullptr;
    BallCircleAdder* ballCircleAdder = nullptr;
};
