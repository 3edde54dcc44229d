#pragma once
// Offers, for a watched advert, one ball of the level last written into it (3 or more). It has no
// return timer: the next merge or a declined pop-up opens it again.
#include <vector>

#include "game/ui/boosters/UIRwButton.h"

namespace orbit {
class GameObject;
}
class LevelData;

class LastMergedBallBoosterButton : public UIRwButton {
public:
    std::vector<orbit::GameObject*> balls; // entry i shows ball level i + 1

    void SetButton(int ballLevel);
    void SetBallSprites(const LevelData& levelData); // does nothing
    void OnRwCompleted() override;
    void OnRwFailed() override;

    int lastMergedBallLevel() const { return _lastMergedBallLevel; }

private:
    void SetBalls(int ballLevel);
    void DisableAllBalls();

    int _lastMergedBallLevel = 1; // the ball level on offer
};
