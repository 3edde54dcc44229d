#include "content/services/SoundAndHaptics.h"

#include "content/core/UiBuilders.h"
#include "content/ui/screens/UpgradeButtons.h"

#include <string>

#include "engine/effects/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerLocator.h"
#include "game/services/HapticManager.h"
#include "game/services/InAppReviewController.h"
#include "game/services/RateUsPanel.h"
#include "game/services/SoundManager.h"
#include "game/ui/popups/UIQueuedCard.h"
#include "game/ui/screens/UIManager.h"

using namespace orbit;

namespace {
constexpr int kRateUsSortingOrder = 50; // a pop-up: above the game's screens

Button* MakeButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                   Vector2 position, const std::string& sprite, const std::string& label) {
    GameObject* object = UiObject(scene, name, parent, anchor, size, position);
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    auto* button = object->AddComponent<Button>();
    if (!label.empty()) {
        GameObject* text = UiObject(scene, name + "Label", object, Vector2(0.5f, 0.5f), size);
        auto* t = text->AddComponent<Text>();
        t->text = label;
        t->fontSize = 40;
        t->raycastTarget = false;
    }
    return button;
}

// On their plate at the right end of the top bar, side by side: each a whole finger wide (44 CSS
// px at a 360 px wide phone is 132 canvas units), which two stacked would not be in the bar.
constexpr Vector2 kCorner{0.5f, 0.5f};
constexpr Vector2 kToggleSize{140, 140};
constexpr float kToggleStep = 74.0f;
constexpr Vector2 kPlateSize{300, 150};
constexpr float kPlateY = 45.0f; // beside the money, above the boost chips' row

// Sound left of vibration: `first` says which.
Vector2 TogglePlace(bool first) {
    return Vector2(first ? -kToggleStep : kToggleStep, 0);
}

constexpr float kWideToggleStep = WideTopBar::kControlSize / 2 + 4;
constexpr Vector2 kWidePlateSize{4 * kWideToggleStep, WideTopBar::kHeight - 8};

// Held sideways, in the slimmer bar: sound left of vibration, `first` says which.
void PlaceToggle(Button& toggle, bool first) {
    InLandscape(toggle.gameObject(), kCorner, Vector2(WideTopBar::kControlSize, WideTopBar::kControlSize),
                Vector2(first ? -kWideToggleStep : kWideToggleStep, 0));
}
} // namespace

SoundManager* BuildSoundManager(Scene& scene, ManagerLocator& locator, GameObject* togglesParent) {
    GameObject* root = scene.CreateGameObject("SoundManager");
    auto* music = scene.CreateGameObject("MusicSource", root)->AddComponent<AudioSource>();
    music->clip = "music_main";
    music->loop = true;
    music->volume = 0.6f;
    auto* effects = scene.CreateGameObject("EffectSource", root)->AddComponent<AudioSource>();
    effects->volume = 1.0f;

    auto* sound = root->AddComponent<SoundManager>();
    sound->musicSource() = music;
    sound->effectSource() = effects;
    sound->addBallClip() = "sfx_add_ball";
    sound->addCircleClip() = "sfx_add_ring";
    sound->mergeClip() = "sfx_merge";
    sound->incomeClip() = "sfx_income";
    if (togglesParent) {
        // The face shown while sound is on switches it off, and the other way round.
        Button* on = MakeButton(scene, "SoundOnButton", togglesParent, kCorner, kToggleSize,
                                TogglePlace(true), "icon_sound_on", "");
        Button* off = MakeButton(scene, "SoundOffButton", togglesParent, kCorner, kToggleSize,
                                 TogglePlace(true), "icon_sound_off", "");
        PlaceToggle(*on, true);
        PlaceToggle(*off, true);
        on->onClick.Add(sound, &SoundManager::CloseSound);
        off->onClick.Add(sound, &SoundManager::OpenSound);
        sound->enabledButton() = &on->gameObject();
        sound->disabledButton() = &off->gameObject();
    }
    locator.soundManager = sound;
    return sound;
}

HapticManager* BuildHapticManager(Scene& scene, ManagerLocator& locator, GameObject* togglesParent) {
    auto* haptic = scene.CreateGameObject("HapticManager")->AddComponent<HapticManager>();
    if (togglesParent) {
        Button* on = MakeButton(scene, "VibrationOnButton", togglesParent, kCorner, kToggleSize,
                                TogglePlace(false), "icon_vibration_on", "");
        Button* off = MakeButton(scene, "VibrationOffButton", togglesParent, kCorner, kToggleSize,
                                 TogglePlace(false), "icon_vibration_off", "");
        PlaceToggle(*on, false);
        PlaceToggle(*off, false);
        on->onClick.Add(haptic, &HapticManager::CloseHaptic);
        off->onClick.Add(haptic, &HapticManager::OpenHaptic);
        haptic->enabledButton() = &on->gameObject();
        haptic->disabledButton() = &off->gameObject();
    }
    locator.hapticManager = haptic;
    return haptic;
}

GameObject* BuildRateUsPanel(Scene& scene) {
    GameObject* root = scene.CreateGameObject("RateUsPanel");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = kRateUsSortingOrder;
    root->AddComponent<UIQueuedCard>(); // opened by the screen manager through the pop-up queue
    // Shade over the game; it swallows taps so the game below waits for the answer.
    GameObject* shade = UiObject(scene, "RateUsShade", root, Vector2(0.5f, 0.5f), Vector2());
    RectTransform::Of(*shade).Stretch();
    shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);

    GameObject* content = UiObject(scene, "RateUsContent", root, Vector2(0.5f, 0.5f), Vector2(900, 700));
    auto* card = content->AddComponent<Image>();
    card->sprite = "panel_round";
    card->color = Color(0.1f, 0.12f, 0.2f); // opaque and dark, so the white title and stars read on it
    GameObject* title =
        UiObject(scene, "RateUsTitle", content, Vector2(0.5f, 1.0f), Vector2(800, 120), Vector2(0, -110));
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "Enjoying Orbit Merge?";
    titleText->fontSize = 60;
    titleText->bold = true;

    auto* panel = content->AddComponent<RateUsPanel>();
    for (int i = 1; i <= 5; ++i) {
        const float x = (i - 3) * 160.0f;
        Button* star = MakeButton(scene, "RateUsStar" + std::to_string(i), content, Vector2(0.5f, 0.5f),
                                  Vector2(140, 140), Vector2(x, 20), "star_empty", "");
        // An unrated star is a faint outline colour, a chosen one gold, so the choice shows.
        star->GetComponent<Image>()->color = Color(0.45f, 0.5f, 0.62f);
        star->onClick.AddListener([panel, i] { panel->FillStar(i); });
        GameObject* fill = UiObject(scene, "RateUsStarFill" + std::to_string(i), &star->gameObject(),
                                    Vector2(0.5f, 0.5f), Vector2(140, 140));
        auto* fillImage = fill->AddComponent<Image>();
        fillImage->sprite = "star_full";
        fillImage->color = Color(1.0f, 0.8f, 0.2f);
        fillImage->raycastTarget = false; // taps reach the star control underneath
        panel->stars.push_back(fill);
    }
    Button* submit = MakeButton(scene, "RateUsSubmitButton", content, Vector2(0.5f, 0.0f), Vector2(420, 150),
                                Vector2(110, 120), "button_round", "Submit");
    // Green like the game's other go-ahead controls; a bare white face hides its white label.
    submit->GetComponent<Image>()->color = UiColors::kGo;
    if (Text* submitLabel = submit->gameObject().GetComponentInChildren<Text>(true)) {
        submitLabel->fontSize = 48;
        submitLabel->bold = true;
    }
    submit->onClick.Add(panel, &RateUsPanel::ButtonClick);
    panel->button = submit;
    // The way out without rating, beside the submit control.
    Button* notNow = MakeButton(scene, "RateUsNotNowButton", content, Vector2(0.0f, 0.0f), Vector2(240, 150),
                                Vector2(160, 120), "button_plain", "Not now");
    notNow->GetComponent<Image>()->color = Color::White();
    if (Text* label = notNow->gameObject().GetComponentInChildren<Text>(true)) label->fontSize = 40;
    notNow->onClick.Add(panel, &RateUsPanel::NotNowClick);
    root->SetActive(false);
    return root;
}

InAppReviewController* BuildInAppReview(Scene& scene, GameObject* rateUsPanel) {
    auto* review = scene.CreateGameObject("InAppReviewController")->AddComponent<InAppReviewController>();
    review->RateUsPanel = rateUsPanel;
    return review;
}

void BuildSoundAndHaptics(Scene& scene, ManagerLocator& locator) {
    // One place for the switches, in the top bar on a plate of their own: they share the game
    // screen's layer, under the win shade and the pop-ups like the rest of it.
    GameObject* topBar = scene.FindIncludingInactive("TopBar");
    GameObject* settings = topBar ? UiObject(scene, "SettingsSwitches", topBar, Vector2(1.0f, 0.5f),
                                             kPlateSize, Vector2(-kPlateSize.x / 2 - 10, kPlateY))
                                  : nullptr;
    if (settings) {
        InLandscape(*settings, Vector2(1.0f, 0.5f), kWidePlateSize, Vector2(-kWidePlateSize.x / 2 - 4, 0));
        AddImage(*settings, "panel", Color(0.02f, 0.03f, 0.08f, 0.55f))->raycastTarget = false;
    }
    BuildSoundManager(scene, locator, settings);
    BuildHapticManager(scene, locator, settings);
    BuildInAppReview(scene, BuildRateUsPanel(scene));
}

void BindEffectClips(Scene& scene, SoundManager& sound) {
    struct Binding {
        const char* button;
        void (SoundManager::*play)();
    };
    const auto& row = UpgradeButtons::kAll;
    const Binding bindings[] = {{row[UpgradeButtons::kAddBall].name, &SoundManager::PlayAddBallEffect},
                                {row[UpgradeButtons::kAddRing].name, &SoundManager::PlayAddCircleEffect}};
    for (const Binding& b : bindings) {
        GameObject* object = scene.FindIncludingInactive(b.button);
        Button* widget = object ? object->GetComponentInChildren<Button>(true) : nullptr;
        // A click is only delivered while the button can buy: each click is a purchase.
        if (widget) widget->onClick.Add(&sound, b.play);
    }
}

void BindRateUsMoment(Scene& scene, ManagerLocator& locator) {
    if (!locator.uIManager || locator.uIManager->rateUsPanel) return;
    locator.uIManager->rateUsPanel = scene.FindIncludingInactive("RateUsPanel");
}
