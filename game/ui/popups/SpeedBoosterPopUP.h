#pragma once
// The first speed-boost offer of a level; queued like every pop-up that hides the upgrades. The
// capital "UP" is the game's own spelling, which its scene data uses. As it opens it says what the
// boost gives: how long, and how much faster than the slowest spin.
#include <string>

#include "game/ui/boosters/UICloseUpgradesPopUpPanel.h"

namespace orbit {
class Text;
}

class SpeedBoosterPopUP : public UICloseUpgradesPopUpPanel {
public:
    orbit::Text* detailsText = nullptr; // scene data: where the offer's terms are written

    // "3.4x faster for 30 s": the top spin over the slowest one, and the boost's length.
    static std::string Details(float seconds, float timesFaster);

    void OpenFromQueue() override;
};
