/*
 * Lays out a full-screen background, a title and a progress bar under one canvas, then hands the
 * bar and the canvas group to the LoadingScreen component along with the name of the scene to
 * open. Nothing here loads or animates; that is left to the component.
 */
#include "content/loading/LoadingScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingScreen.h"

using namespace orbit;

namespace {
// Above every canvas of the game scene, which starts underneath while the screen fades.
constexpr int kLoadingSortingOrder = 1000;

// The result of Of is dropped: the call is there so that the object has its rect before the caller
// places it.
GameObject* UiObject(Scene& scene, const char* name, GameObject* parent) {
    GameObject* object = scene.CreateGameObject(name, parent);
    RectTransform::Of(*object);
    return object;
}
} // namespace

void BuildLoadingScene(Scene& scene) {
    GameObject* root = scene.CreateGameObject("LoadingScreen");
    RectTransform::Of(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLoadingSortingOrder;
    // Sits on the root so that one fade covers background, title and bar together.
    auto* group = root->AddComponent<CanvasGroup>();

    GameObject* background = UiObject(scene, "LoadingBackground", root);
    RectTransform::Of(*background).Stretch();
    auto* backgroundImage = background->AddComponent<Image>();
    backgroundImage->color = Color(0.12f, 0.14f, 0.26f);

    GameObject* title = UiObject(scene, "LoadingTitle", root);
    RectTransform& titleRect = RectTransform::Of(*title);
    titleRect.SetAnchors(Vector2(0.5f, 0.6f), Vector2(0.5f, 0.6f));
    titleRect.SetSizeDelta(Vector2(900, 200));
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "Orbit Merge";
    titleText->fontSize = 96;

    GameObject* frame = UiObject(scene, "LoadingBarFrame", root);
    RectTransform& frameRect = RectTransform::Of(*frame);
    frameRect.SetAnchors(Vector2(0.5f, 0.3f), Vector2(0.5f, 0.3f));
    frameRect.SetSizeDelta(Vector2(760, 56));
    frame->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.1f);

    GameObject* bar = UiObject(scene, "LoadingProgressBar", frame);
    RectTransform& barRect = RectTransform::Of(*bar);
    barRect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // With the anchors on the frame's corners, the size delta is a difference from the frame: 760
    // by 56 becomes 748 by 44, a border of 6 units on each side.
    barRect.SetSizeDelta(Vector2(-12, -12));
    auto* progress = bar->AddComponent<Image>();
    progress->color = Color(0.98f, 0.76f, 0.2f);
    // The fill amount shows progress only with the filled type; it starts empty and grows
    // horizontally.
    progress->type = ImageType::Filled;
    progress->fillMethod = FillMethod::Horizontal;
    progress->SetFillAmount(0.0f);

    // Comes last because it needs the finished image and group.
    auto* loading = root->AddComponent<LoadingScreen>();
    loading->SceneNameToLoad = "Game";
    loading->ProgressImage = progress;
    loading->canvasGroup = group;
}
