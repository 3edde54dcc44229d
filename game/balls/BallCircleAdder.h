#pragma once
// Shows the rings of one system one after another and holds the ring level they share.
#include <vector>

#include "engine/Component.h"
#include "game/balls/BallCircleStats.h"

class BallCircle;

class BallCircleAdder : public orbit::Component {
public:
    static constexpr int MaxBallCircleLevel = 20;

    std::vector<BallCircle*>& ballCircleList() { return _ballCircleList; }
    const std::vector<BallCircle*>& ballCircleList() const { return _ballCircleList; }

    bool CanAddBallCircle() const;
    bool CanIncreaseBallCircleLevel() const;
    void AddBallCircle();
    void IncreaseBallCircleLevel();
    BallCircleStats GetBallCircleStats() const;
    void GenerateBallCirclesOnReset(const BallCircleStats& ballCircleStats);

    int currentBallCircleCount() const { return _currentBallCircleCount; }
    int currentBallCircleLevel() const { return _currentBallCircleLevel; }

private:
    // Editor values: the scene's builder sets them through the accessors above.
    std::vector<BallCircle*> _ballCircleList; // editor value: the rings in showing order

    void SetBallCircleLevel(int level, bool isUpgrade);

    int _currentBallCircleCount = 0; // always the first entries of the list
    int _currentBallCircleLevel = 1;
};
