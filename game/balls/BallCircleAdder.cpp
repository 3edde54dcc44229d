/*
 * Keeps a row of rings in which the first _currentBallCircleCount entries are shown and share one
 * level. Adding a ring gives it the current level, and a level change reaches only the rings
 * already shown. Hidden rings need no update, because they receive the level when they are added.
 */
#include "game/balls/BallCircleAdder.h"

#include "engine/GameObject.h"
#include "game/balls/BallCircle.h"

using namespace orbit;

bool BallCircleAdder::CanAddBallCircle() const {
    return _currentBallCircleCount < static_cast<int>(_ballCircleList.size());
}

bool BallCircleAdder::CanIncreaseBallCircleLevel() const {
    return _currentBallCircleLevel < MaxBallCircleLevel;
}

void BallCircleAdder::AddBallCircle() {
    if (!CanAddBallCircle()) return;
    const int i = _currentBallCircleCount;
    BallCircle* ring = _ballCircleList[static_cast<std::size_t>(i)];
    if (ring) {
        ring->gameObject().SetActive(true);
        ring->SetBallCircleLevel(_currentBallCircleLevel, false);
    }
    // A null entry still counts, so the count keeps matching the position in the list.
    _currentBallCircleCount = i + 1;
}

void BallCircleAdder::IncreaseBallCircleLevel() {
    if (!CanIncreaseBallCircleLevel()) return;
    SetBallCircleLevel(_currentBallCircleLevel + 1, true);
}

BallCircleStats BallCircleAdder::GetBallCircleStats() const {
    BallCircleStats stats;
    stats.ballCircleCount = _currentBallCircleCount;
    stats.ballCircleLevel = _currentBallCircleLevel;
    return stats;
}

void BallCircleAdder::GenerateBallCirclesOnReset(const BallCircleStats& ballCircleStats) {
    // AddBallCircle refuses once the list is used up, so a saved count of 5 with three rings shows
    // three.
    for (int i = 0; i < ballCircleStats.ballCircleCount; ++i)
        AddBallCircle();
    // Runs after the adding, because the new rings took the level held before the restore. Passing
    // false keeps the level-up effect from playing.
    SetBallCircleLevel(ballCircleStats.ballCircleLevel, false);
}

void BallCircleAdder::SetBallCircleLevel(int level, bool isUpgrade) {
    _currentBallCircleLevel = level;
    for (int i = 0; i < _currentBallCircleCount; ++i)
        if (BallCircle* ring = _ballCircleList[static_cast<std::size_t>(i)])
            ring->SetBallCircleLevel(level, isUpgrade);
}
