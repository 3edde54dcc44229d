#include "content/ui/tutorial/TutorialObjects.h"

#include "content/core/UiBuilders.h"
#include "content/ui/screens/UpgradeButtons.h"

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepInsideCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/ManagerLocator.h"
#include "game/ui/screens/UIShownWhilePlaying.h"
#include "game/ui/shop/UIInGameButton.h"
#include "game/ui/tutorial/TutorialAnimObject.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/TutorialManager.h"
#include "game/ui/tutorial/UIPulse.h"

using namespace orbit;

namespace {

constexpr int kTutorialSortingOrder = 30;  // hints above the game's screens
constexpr int kTapAreaSortingOrder = -100; // the tap control behind every other canvas
constexpr float kTapMaxTravel = 30.0f;     // screen pixels: more is a drag (the camera's), not a tap

constexpr float kHandSize = 140.0f;
constexpr float kFingerReach = 66.0f; // centre of the hand to its fingertip
constexpr float kLabelWidth = 460.0f;
const Color kPlateColor(0.05f, 0.07f, 0.15f, 0.88f); // under a hint's white text on the light sky

// A pointing hand that slides (TutorialAnimObject) inside its hint; "down" points its finger down.
GameObject* Hand(Scene& scene, const std::string& name, GameObject* parent, bool vertical,
                 bool pointsDown = false, Vector2 rest = {}) {
    GameObject* hand =
        UiObject(scene, name, parent, Vector2(0.5f, 0.5f), Vector2(kHandSize, kHandSize), rest);
    auto* image = hand->AddComponent<Image>();
    image->sprite = pointsDown ? "tutorial_hand_down" : "tutorial_hand";
    image->raycastTarget = false;
    hand->AddComponent<TutorialAnimObject>()->isY = vertical;
    return hand;
}

// A hint's words in white on a dark plate.
GameObject* Label(Scene& scene, const std::string& name, GameObject* parent, const std::string& text,
                  Vector2 position) {
    GameObject* plate =
        UiObject(scene, name + "Plate", parent, Vector2(0.5f, 0.5f), Vector2(kLabelWidth, 90), position);
    auto* image = plate->AddComponent<Image>();
    image->sprite = "pill";
    image->color = kPlateColor;
    image->raycastTarget = false;
    GameObject* label = UiObject(scene, name, plate, Vector2(0.5f, 0.5f), Vector2(kLabelWidth - 40, 90));
    auto* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = 44;
    t->bold = true;
    t->raycastTarget = false;
    return label;
}

// A hint at a button: a child of the button, so it sits on it whatever the layout, drawn above it
// and never taking its taps. Only in play: a halo pulses round the button, the hand's fingertip rests
// on the button's top edge, and the words stand above it, inside the screen however near its edge
// the button is.
GameObject* HintAt(Scene& scene, const std::string& name, GameObject* button, const std::string& text,
                   GameObject* fallbackParent) {
    GameObject* parent = button ? button : fallbackParent;
    GameObject* hint = UiObject(scene, name, parent, Vector2(0.5f, 1.0f), Vector2());
    GameObject* shown = UiObject(scene, name + "Shown", hint, Vector2(0.5f, 0.5f), Vector2());
    hint->AddComponent<UIShownWhilePlaying>()->target = shown;
    if (button) {
        const Vector2 size = RectTransform::Of(*button).sizeDelta();
        // A halo round the button, not a glow over it: the button keeps the look of one that can be
        // pressed, its words their contrast.
        GameObject* glow = UiObject(scene, name + "Glow", shown, Vector2(0.5f, 0.5f), size + Vector2(40, 40),
                                    Vector2(0, -size.y / 2));
        auto* image = glow->AddComponent<Image>();
        image->sprite = "halo";
        image->color = Color(1.0f, 0.85f, 0.3f, 0.9f);
        image->raycastTarget = false;
        glow->AddComponent<UIPulse>();
    }
    Hand(scene, name + "Hand", shown, /*vertical=*/true, /*pointsDown=*/true, Vector2(0, kFingerReach - 10));
    GameObject* label =
        Label(scene, name + "Label", shown, text, Vector2(0, kFingerReach + kHandSize / 2 + 60));
    // Over a button near the screen's edge, in whatever layout, the words move in to stay on screen.
    label->transform().parent()->gameObject().AddComponent<KeepInsideCanvas>();
    hint->SetActive(false);
    return hint;
}

UIInGameButton* UpgradeButton(GameObject* object) {
    return object ? object->GetComponentInChildren<UIInGameButton>(true) : nullptr;
}
Button* ClickControl(GameObject* object) {
    if (!object) return nullptr;
    if (UIInGameButton* upgrade = UpgradeButton(object); upgrade && upgrade->button())
        return upgrade->button();
    return object->GetComponentInChildren<Button>(true);
}

// Turns a short press and release that did not start on the UI into a click of the tap control;
// a longer travel is a camera drag. `script` taps click the control by name.
class SpeedUpTapDetector : public Component {
public:
    Button* control = nullptr;

    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            _tracking = !EventSystem::IsPointerOverUI(&scene());
            _pressedAt = Input::mousePosition();
        }
        if (Input::GetMouseButtonUp(0) && _tracking) {
            _tracking = false;
            const Vector2 d = Input::mousePosition() - _pressedAt;
            if (d.x * d.x + d.y * d.y <= kTapMaxTravel * kTapMaxTravel && control) control->Click();
        }
    }

private:
    bool _tracking = false;
    Vector2 _pressedAt;
};

} // namespace

GameObject* BuildSpeedUpTapArea(Scene& scene, ManagerLocator& locator) {
    GameObject* canvasObject = scene.CreateGameObject("SpeedUpCanvas");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<Canvas>()->sortingOrder = kTapAreaSortingOrder;
    GameObject* area = scene.CreateGameObject("SpeedUpTapArea", canvasObject);
    RectTransform::Of(*area).Stretch();
    // No graphic: pointer routing never lands on it (drags stay the camera's); the detector
    // clicks it for real taps.
    auto* button = area->AddComponent<Button>();
    button->onClick.AddListener([&locator] {
        if (locator.ballSpeedBoostManager) locator.ballSpeedBoostManager->IncreaseSpeed();
    });
    area->AddComponent<SpeedUpTapDetector>()->control = button;
    return area;
}

TutorialController* BuildTutorial(Scene& scene, ManagerLocator& locator) {
    GameObject* canvasObject = scene.CreateGameObject("TutorialCanvas");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<Canvas>()->sortingOrder = kTutorialSortingOrder;

    auto row = [&scene](UpgradeButtons::Position at) {
        return scene.FindIncludingInactive(UpgradeButtons::kAll[at].name);
    };
    GameObject* addBall = row(UpgradeButtons::kAddBall);
    GameObject* addRing = row(UpgradeButtons::kAddRing);
    GameObject* merge = row(UpgradeButtons::kMerge);
    GameObject* income = row(UpgradeButtons::kIncome);
    GameObject* addSystem = row(UpgradeButtons::kAddSystem);

    auto* tutorial = scene.CreateGameObject("TutorialController")->AddComponent<TutorialController>();
    tutorial->addBallButton = UpgradeButton(addBall);
    tutorial->addCircleButton = UpgradeButton(addRing);
    tutorial->mergeButton = UpgradeButton(merge);
    tutorial->incomeButton = UpgradeButton(income);
    tutorial->addSystemButton = UpgradeButton(addSystem);

    // 0 .. 2: the hints at the three buttons of the steps.
    tutorial->openObjects.push_back(
        HintAt(scene, "TutorialHintAddBall", addBall, "Add a ball", canvasObject));
    tutorial->openObjects.push_back(
        HintAt(scene, "TutorialHintAddRing", addRing, "Add a ring", canvasObject));
    tutorial->openObjects.push_back(
        HintAt(scene, "TutorialHintMerge", merge, "Merge three balls", canvasObject));
    // 3: the camera drags wait until the player has seen the first steps; 4: the settings switches
    // wait for the end of the tutorial. Both are left alone once the tutorial has been played.
    GameObject* gestures = scene.FindIncludingInactive("CameraGestures");
    GameObject* settings = scene.FindIncludingInactive("SettingsSwitches");
    tutorial->openObjects.push_back(
        gestures ? gestures : UiObject(scene, "TutorialAfterFirstSteps", canvasObject, {}, {}));
    tutorial->openObjects.push_back(
        settings ? settings : UiObject(scene, "TutorialAfterTutorial", canvasObject, {}, {}));
    // 5, 6: the speed-up hint and its follow-up, in the middle of the screen.
    GameObject* speedUp =
        UiObject(scene, "TutorialHintSpeedUp", canvasObject, Vector2(0.5f, 0.55f), Vector2(300, 300));
    GameObject* speedUpShown =
        UiObject(scene, "TutorialHintSpeedUpShown", speedUp, Vector2(0.5f, 0.5f), Vector2());
    speedUp->AddComponent<UIShownWhilePlaying>()->target = speedUpShown;
    InLandscape(*speedUp, Vector2(0.5f, 0.55f), Vector2(300, 300), Vector2(UpgradeBlock::kRoomX, 0));
    Hand(scene, "TutorialHintSpeedUpHand", speedUpShown, /*vertical=*/true);
    Label(scene, "TutorialHintSpeedUpLabel", speedUpShown, "Tap to speed up!", Vector2(0, 200));
    speedUp->SetActive(false);
    tutorial->openObjects.push_back(speedUp);
    GameObject* followUp =
        UiObject(scene, "TutorialHintSpeedUpFollowUp", canvasObject, Vector2(0.5f, 0.55f), Vector2(700, 120));
    GameObject* followUpShown =
        UiObject(scene, "TutorialHintSpeedUpFollowUpShown", followUp, Vector2(0.5f, 0.5f), Vector2());
    followUp->AddComponent<UIShownWhilePlaying>()->target = followUpShown;
    InLandscape(*followUp, Vector2(0.5f, 0.55f), Vector2(700, 120), Vector2(UpgradeBlock::kRoomX, 0));
    Label(scene, "TutorialHintSpeedUpFollowUpLabel", followUpShown, "Keep tapping to go faster",
          Vector2(0, 0));
    followUp->SetActive(false);
    tutorial->openObjects.push_back(followUp);

    // The steps run ahead of the purchase of the same click: the buttons add their purchase
    // listener when they are enabled, after this build.
    if (Button* b = ClickControl(addBall)) b->onClick.Add(tutorial, &TutorialController::AddBallClicked);
    if (Button* b = ClickControl(addRing)) b->onClick.Add(tutorial, &TutorialController::AddRingClicked);
    if (Button* b = ClickControl(merge)) b->onClick.Add(tutorial, &TutorialController::AddMergeClicked);
    locator.tutorialController = tutorial;

    // The hand animations, in the order of TutorialAnims.
    auto* manager = scene.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
    struct HandKind {
        const char* name;
        bool vertical;
    };
    const HandKind hands[] = {{"TutorialHandHold", true},
                              {"TutorialHandSwipe", false},
                              {"TutorialHandRotate", false},
                              {"TutorialHandSwipeDown", true},
                              {"TutorialHandInfinity", false}};
    for (const HandKind& h : hands) {
        GameObject* anim = UiObject(scene, h.name, canvasObject, Vector2(0.5f, 0.4f), Vector2(300, 300));
        InLandscape(*anim, Vector2(0.5f, 0.4f), Vector2(300, 300), Vector2(UpgradeBlock::kRoomX, 0));
        Hand(scene, std::string(h.name) + "Image", anim, h.vertical);
        anim->SetActive(false);
        manager->anims.push_back(anim);
    }
    return tutorial;
}
