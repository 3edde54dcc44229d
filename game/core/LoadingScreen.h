#pragma once
// The first scene's only component: loads the game scene in the background, fills the bar to 0.9
// over two seconds, waits for the load, shows the bar full for 0.75 s, fades out over the game
// scene in 0.5 s and removes itself. It survives the change of scene; at least 3.25 s in all.
// A returning player (the tutorial done or money stored) waits for the load only: the bar follows the load
// and the screen goes at once with a short fade.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace orbit {
class AsyncOperation;
class CanvasGroup;
class Image;
} // namespace orbit

class LoadingScreen : public orbit::Component {
public:
    static constexpr float kFillTarget = 0.9f;
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kFullSeconds = 0.75f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kReturningFadeSeconds = 0.2f;

    // Scene data.
    std::string SceneNameToLoad = "Game";
    orbit::Image* ProgressImage = nullptr;     // horizontal fill 0 ... 1
    orbit::CanvasGroup* canvasGroup = nullptr; // alpha fades the whole screen

    bool sceneOk = false;        // the bar has finished its fill
    bool returningStart = false; // set at start: the player has been here before, so no fixed wait

    void Awake() override;
    void Start() override;

    orbit::Routine LoadSceneMode();
    orbit::Routine FillProgressBar(float targetValue, float duration);
    orbit::Routine FadeLoadingScreen(float targetValue, float duration);

private:
    static bool IsReturningPlayer();
    orbit::Routine FollowLoad(); // the returning start's bar: the load's own progress, then full
    orbit::AsyncOperation* _load = nullptr;
};
