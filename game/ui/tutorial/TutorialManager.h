#pragma once
// Hand-gesture hint animations for the scene's bindings: one entry of `anims` shown at a time.
#include <vector>

#include "engine/Component.h"
#include "game/ui/tutorial/TutorialAnims.h"

namespace orbit {
class GameObject;
}

class TutorialManager : public orbit::Component {
public:
    std::vector<orbit::GameObject*> anims; // indexed by TutorialAnims; scene data

    // Activates anims[val] and deactivates every other entry.
    void OpenAnim(TutorialAnims val);
    void HoldHand() { OpenAnim(TutorialAnims::Hold); }
    void SwipeHand() { OpenAnim(TutorialAnims::Swipe); }
    void RotateHand() { OpenAnim(TutorialAnims::Rotate); }
    void SwipeDownHand() { OpenAnim(TutorialAnims::SwipeDown); }
    void InfinityHand() { OpenAnim(TutorialAnims::Infinity); }
    void Close();

    // False exactly once per level id: the first call stores "tutorial<id>" = 1.
    bool GetTutorial(int levelID);
};
