#include "game/core/LoadingScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Helpers.h"
#include "platform/StoredSettings.h"

using namespace orbit;

void LoadingScreen::Awake() {
    scene().DontDestroyOnLoad(&gameObject());
}

void LoadingScreen::Start() {
    sceneOk = false;
    returningStart = IsReturningPlayer();
    StartCoroutine(LoadSceneMode());
}

// Been here before: the first start's tutorial is done, or a save has stored money.
bool LoadingScreen::IsReturningPlayer() {
    using platform::StoredSettings;
    return Helpers::IsTutorialPlayed() || StoredSettings::HasKey(CurrencyManager::CurrencyKey) ||
           StoredSettings::HasKey(CurrencyManager::GetLevelCurrencyKey());
}

orbit::Routine LoadingScreen::LoadSceneMode() {
    // The engine activates the scene as soon as it has loaded. A name that is not in the build
    // list is logged by the engine; the screen then still goes away instead of hanging.
    _load = scene().LoadSceneAsync(SceneNameToLoad);
    if (returningStart) {
        co_await FollowLoad();
        co_await FadeLoadingScreen(0.0f, kReturningFadeSeconds);
        scene().Destroy(&gameObject());
        co_return;
    }
    co_await FillProgressBar(kFillTarget, kFillSeconds);
    while (!((_load == nullptr || _load->isDone()) && sceneOk))
        co_await NextFrame();
    if (ProgressImage) ProgressImage->SetFillAmount(1.0f);
    co_await WaitForSeconds(kFullSeconds);
    co_await FadeLoadingScreen(0.0f, kFadeSeconds);
    scene().Destroy(&gameObject());
}

orbit::Routine LoadingScreen::FillProgressBar(float targetValue, float duration) {
    const float start = 0.0f; // not the present fill
    float time = 0.0f;
    while (time < duration) {
        if (ProgressImage) ProgressImage->SetFillAmount(start + (targetValue - start) * time / duration);
        time += Time::deltaTime();
        co_await NextFrame();
    }
    sceneOk = true;
}

orbit::Routine LoadingScreen::FollowLoad() {
    while (_load && !_load->isDone()) {
        if (ProgressImage) ProgressImage->SetFillAmount(std::min(_load->progress(), kFillTarget));
        co_await NextFrame();
    }
    sceneOk = true;
    if (ProgressImage) ProgressImage->SetFillAmount(1.0f);
}

orbit::Routine LoadingScreen::FadeLoadingScreen(float targetValue, float duration) {
    const float start = canvasGroup ? canvasGroup->alpha : 1.0f;
    float time = 0.0f;
    while (time < duration) {
        if (canvasGroup) canvasGroup->alpha = start + (targetValue - start) * time / duration;
        time += Time::deltaTime();
        co_await NextFrame();
    }
    if (canvasGroup) canvasGroup->alpha = targetValue;
}
