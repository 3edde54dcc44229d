#include "content/ui/screens/GameScreens.h"

#include "content/ui/screens/UpgradeButtons.h"

#include "content/core/UiBuilders.h"

#include <string>

#include "content/core/CoreManagers.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapePose.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/ui/StorageNotice.h"
#include "game/ui/UIPopUpManager.h"
#include "game/ui/boosters/UIButtonsManager.h"
#include "game/ui/boosters/UICoroutineManager.h"
#include "game/ui/screens/NextLevelButton.h"
#include "game/ui/screens/PreviousLevelButton.h"
#include "game/ui/screens/UILevelText.h"
#include "game/ui/screens/UIManager.h"
#include "game/ui/screens/UIMoneyText.h"
#include "game/ui/screens/UIWinCelebration.h"
#include "game/ui/shop/ButtonStatusController.h"
#include "game/ui/shop/UIAddBallButton.h"
#include "game/ui/shop/UIAddCircleButton.h"
#include "game/ui/shop/UIAddSystemButton.h"
#include "game/ui/shop/UICustomizer.h"
#include "game/ui/shop/UIIncomeButton.h"
#include "game/ui/shop/UIMergeButton.h"
#include "game/ui/shop/UINextLevelButton.h"

using namespace orbit;

namespace {

// [Layout values] ---------------------------------------------------------------------------------
// The bars hold to the window's edges, whatever its shape; pop-ups and cards stay centred.
constexpr float kTopBarHeight = 240.0f;
constexpr float kRowHeight = UpgradeRow::kHeight;
constexpr float kRowY = UpgradeRow::kCentre; // row centre over the bottom edge
constexpr float kButtonWidth = 164.0f;
constexpr float kButtonHeight = 250.0f;
constexpr int kRowButtons = 6;
constexpr float kRowInset = 12.0f;           // at each end: the phone's row is 1056 of its 1080 units
constexpr float kButtonSpacing = 176.0f;     // six buttons fill 1056 of the 1080 units
constexpr int kSmallestText = 36;            // canvas units: about 12 px on a 360 px wide phone
constexpr float kDefaultRingIconY = 66.0f;   // the level looks move it
const Color kPriceColor(0.45f, 1.0f, 0.45f); // price text while the button can be bought
const Color kButtonColor(0.16f, 0.22f, 0.42f);
const Color kCaptionColor(0.62f, 0.12f, 0.16f);          // a blocked upgrade's word, white on deep red
const Color kPanelColor(0.1f, 0.12f, 0.2f);              // opaque card behind a screen's title and controls
constexpr float kStartTitleY = -350.0f - SafeArea::kTop; // under the top bar, from the top edge
constexpr float kStartTitleWidth = 720.0f;               // stops short of the switches at the right edge
constexpr float kWinCardY = -200.0f;
constexpr float kWideWinCardY = -(SafeArea::kWideTop + WideTopBar::kHeight) / 2; // the middle under the bar
constexpr int kConfettiCount = 16;

// Wider than tall: the slim top bar across and the block of buttons (UiBuilders.h).
namespace Wide {
constexpr float kLevelTextX = -430.0f; // the level's name left of the money, clear of the gear
constexpr float kBoosterRowY = SafeArea::kWideBottom + UpgradeBlock::kHeight + 20.0f;
constexpr float kBlockX =
    -SafeArea::kWideSide - UpgradeBlock::kWidth / 2; // the block's middle, from the right
constexpr float kStartPlayY =
    SafeArea::kWideBottom + UpgradeBlock::kHeight + 20.0f + 90.0f; // PLAY over the block
} // namespace Wide
static_assert(UpgradeBlock::kColumnPitch == kButtonSpacing, "the block keeps the row's spacing");

// A pose stretched across its parent's top edge, `height` tall, inset `side` at each end.
RectPose AcrossTop(float side, float height, float y) {
    RectPose pose = RectPose::At(Vector2(0.5f, 1.0f), Vector2(-2 * side, height), Vector2(0, y));
    pose.anchorMin.x = 0.0f;
    pose.anchorMax.x = 1.0f;
    return pose;
}

// A pose whose corner `corner` (0 or 1 on each axis) sits at the same corner of the parent, `inset` in.
RectPose AtCorner(Vector2 corner, Vector2 size, Vector2 inset) {
    RectPose pose = RectPose::At(corner, size);
    pose.pivot = corner;
    pose.anchoredPosition =
        Vector2(corner.x > 0.5f ? -inset.x : inset.x, corner.y > 0.5f ? -inset.y : inset.y);
    return pose;
}

// Anchors an object at the middle of its parent's top edge, `position` from there.
void ToTopEdge(GameObject& object, Vector2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    rect.SetAnchoredPosition(position);
}

GameObject* Stretched(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* object = scene.CreateGameObject(name, parent);
    RectTransform::Of(*object).Stretch();
    return object;
}

GameObject* Control(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                    const std::string& sprite, Color color, const std::string& text, int fontSize) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    AddImage(*object, sprite, color);
    object->AddComponent<Button>();
    if (!text.empty()) {
        Text* label = Label(scene, name + "Label", object, Vector2(0, 0), size, text, fontSize, true);
        RectTransform::Of(label->gameObject()).Stretch();
    }
    return object;
}

using UpgradeButtons::kUpgradeCount;
using ButtonLook = UpgradeButtons::UpgradeButton;
constexpr const auto& kRow = UpgradeButtons::kAll;

struct BuiltButton {
    GameObject* object = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
};

template <class T>
T* PricedButton(Scene& scene, GameObject* row, int index, ButtonStatusController* status,
                BuiltButton& built) {
    const ButtonLook& look = kRow[index];
    // Spread along the row at equal shares of its width: a tablet's row runs across its whole width.
    const float share = (static_cast<float>(index) + 0.5f) / static_cast<float>(kRowButtons);
    GameObject* object =
        UiObject(scene, look.name, row, Vector2(share, 0.5f), Vector2(kButtonWidth, kButtonHeight));
    const float column =
        static_cast<float>(index % UpgradeBlock::kColumns) - (UpgradeBlock::kColumns - 1) / 2.0f;
    const float line = static_cast<float>(index / UpgradeBlock::kColumns);
    InLandscape(*object, Vector2(0.5f, 0.5f), Vector2(kButtonWidth, kButtonHeight),
                Vector2(column * kButtonSpacing, (0.5f - line) * UpgradeBlock::kRowPitch));
    AddImage(*object, "button_upgrade", kButtonColor);
    auto* widget = object->AddComponent<Button>();
    // Greyed but opaque when it cannot be bought: a see-through face let the sky wash out its words.
    widget->disabledColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    const std::string stem(look.name);
    GameObject* icon =
        UIObjectAt(scene, stem + "Icon", object, Vector2(0, kDefaultRingIconY), Vector2(84, 84));
    built.icon = AddImage(*icon, look.icon);
    // Two lines where a label is wider than the button ("NEXT LEVEL"), at the smallest size that
    // still reads on a phone.
    built.label = Label(scene, stem + "Label", object, Vector2(0, -12), Vector2(kButtonWidth, 84), look.label,
                        kSmallestText, true);
    Text* price =
        Label(scene, stem + "Price", object, Vector2(0, -88), Vector2(kButtonWidth, 48), "", 40, true);

    auto* button = object->AddComponent<T>();
    button->button() = widget;
    button->priceText = price;
    button->buttonId = look.buttonId;
    button->interactablePriceColor = kPriceColor;
    button->remoteString = look.econKey;
    button->defaultValueString = "";
    button->buttonStatusController = status;
    button->eventName = look.eventName;
    if (index < kUpgradeCount) {
        // Over the icon, inside the button: why the upgrade does not apply. Room for two lines at
        // the smallest size ("NO MATCH" wraps), clear of the name under it and of the neighbours.
        const Vector2 captionSize(kButtonWidth - 12, 92);
        GameObject* caption =
            UIObjectAt(scene, stem + "Caption", object, Vector2(0, kDefaultRingIconY), captionSize);
        AddImage(*caption, "pill", kCaptionColor)->raycastTarget = false;
        button->blockedCaptionText =
            Label(scene, stem + "CaptionLabel", caption, Vector2(), captionSize, "", kSmallestText, true);
        button->blockedCaptionText->raycastTarget = false;
        button->blockedCaption = caption;
        caption->SetActive(false);
    }
    built.object = object;
    return button;
}

} // namespace

GameScreens BuildGameScreens(Scene& scene, ManagerLocator& locator) {
    GameScreens screens;

    // --- Managers --------------------------------------------------------------------------------
    GameObject* managers = scene.CreateGameObject("UIManagers");
    locator.UIPopUpManager = managers->AddComponent<UIPopUpManager>();
    locator.UICoroutineManager = managers->AddComponent<UICoroutineManager>();

    // --- Canvas and top bar ------------------------------------------------------------------------
    screens.canvas = scene.CreateGameObject("GameCanvas");
    RectTransform::Of(*screens.canvas);
    screens.canvas->AddComponent<Canvas>();

    // Across the whole width: a tablet's too.
    GameObject* topBar = scene.CreateGameObject("TopBar", screens.canvas);
    AcrossTop(0, kTopBarHeight, -kTopBarHeight / 2 - SafeArea::kTop).ApplyTo(RectTransform::Of(*topBar));
    LandscapePose::Set(*topBar, AcrossTop(SafeArea::kWideSide, WideTopBar::kHeight, WideTopBar::kCentreY));
    AddImage(*topBar, "panel_top", Color(0.05f, 0.07f, 0.15f, 0.6f));
    UIMoneyText* money = BuildMoneyText(scene, topBar);
    RectTransform& moneyRect = RectTransform::Of(money->gameObject());
    moneyRect.SetSizeDelta(Vector2(700, 90));
    moneyRect.SetAnchoredPosition(Vector2(0, 40));
    InLandscape(money->gameObject(), Vector2(0.5f, 0.5f), Vector2(520, 90), Vector2(0, 0));
    if (auto* moneyLabel = money->gameObject().GetComponent<Text>()) {
        moneyLabel->fontSize = 72;
        moneyLabel->bold = true;
    }
    auto* levelText =
        Label(scene, "LevelText", topBar, Vector2(0, -60), Vector2(700, 70), "LEVEL 1", 48, true)
            ->gameObject()
            .AddComponent<UILevelText>();
    levelText->levelText() = levelText->gameObject().GetComponent<Text>();
    InLandscape(levelText->gameObject(), Vector2(0.5f, 0.5f), Vector2(300, 70),
                Vector2(Wide::kLevelTextX, 0));

    // A save this run cannot use is said on screen, under the bar, not only on the terminal.
    GameObject* notice = UIObjectAtTop(scene, "StorageNotice", screens.canvas,
                                       Vector2(0, -kTopBarHeight - SafeArea::kTop - 60), Vector2(1040, 100));
    InLandscape(*notice, Vector2(0.5f, 1.0f), Vector2(1040, 100),
                Vector2(0, WideTopBar::kCentreY - WideTopBar::kHeight / 2 - 60));
    AddImage(*notice, "panel", Color(0.6f, 0.12f, 0.1f, 0.9f));
    notice->AddComponent<StorageNotice>()->text =
        Label(scene, "StorageNoticeText", notice, Vector2(0, 0), Vector2(1000, 90), "", 32, true);

    // --- In-game screen ----------------------------------------------------------------------------
    // Active from the start: the buttons load their levels and price parameters as the scene
    // starts, which the tutorial's starting grant is computed from.
    screens.inGameUI = Stretched(scene, "InGameUI", screens.canvas);
    auto* status = screens.inGameUI->AddComponent<ButtonStatusController>();
    status->buttonAmount = 6;
    GameObject* row =
        UIObjectAtBottom(scene, "UpgradeRow", screens.inGameUI, Vector2(0, kRowY), Vector2(1080, kRowHeight));
    RectTransform& rowRect = RectTransform::Of(*row);
    rowRect.SetAnchors(Vector2(0, 0), Vector2(1, 0));
    rowRect.SetSizeDelta(Vector2(-2 * kRowInset, kRowHeight));
    rowRect.SetAnchoredPosition(Vector2(0, kRowY));
    LandscapePose::Set(*row, AtCorner(Vector2(1, 0), Vector2(UpgradeBlock::kWidth, UpgradeBlock::kHeight),
                                      Vector2(SafeArea::kWideSide, SafeArea::kWideBottom)));

    BuiltButton built[6];
    auto* addBall = PricedButton<UIAddBallButton>(scene, row, 0, status, built[0]);
    auto* merge = PricedButton<UIMergeButton>(scene, row, 1, status, built[1]);
    auto* addRing = PricedButton<UIAddCircleButton>(scene, row, 2, status, built[2]);
    addRing->iconHeights = {kDefaultRingIconY, 72.0f, 60.0f};
    auto* income = PricedButton<UIIncomeButton>(scene, row, 3, status, built[3]);
    auto* addSystem = PricedButton<UIAddSystemButton>(scene, row, 4, status, built[4]);
    auto* nextLevel = PricedButton<UINextLevelButton>(scene, row, 5, status, built[5]);
    GameObject* lock = UIObjectAt(scene, "NextLevelLock", built[5].object, Vector2(50, 80), Vector2(64, 64));
    AddImage(*lock, "icon_lock");
    nextLevel->lockImage = lock;
    screens.buttons = {addBall, merge, addRing, income, addSystem, nextLevel};

    // The level navigation of the level system, beside the level label while a level is played.
    GameObject* back = Control(scene, "PreviousLevelButton", screens.inGameUI, Vector2(), Vector2(140, 140),
                               "button_round", kButtonColor, "<", 72);
    ToTopEdge(*back, Vector2(-430, -200 - SafeArea::kTop));
    // Wide, on the bar's lower edge either side of the level's name.
    const float navY = WideTopBar::kCentreY - WideTopBar::kHeight / 2;
    InLandscape(*back, Vector2(0.5f, 1.0f), Vector2(120, 120), Vector2(Wide::kLevelTextX - 220, navY));
    auto* previous = back->AddComponent<PreviousLevelButton>();
    GameObject* forward = Control(scene, "ForwardLevelButton", screens.inGameUI, Vector2(), Vector2(140, 140),
                                  "button_round", kButtonColor, ">", 72);
    ToTopEdge(*forward, Vector2(430, -200 - SafeArea::kTop));
    InLandscape(*forward, Vector2(0.5f, 1.0f), Vector2(120, 120), Vector2(Wide::kLevelTextX + 220, navY));
    auto* free = forward->AddComponent<NextLevelButton>();

    // The booster helper fills this row; it shows only while a level is played.
    screens.boosterRow =
        UIObjectAtBottom(scene, "BoosterRow", screens.canvas, Vector2(0, kRowY + 250), Vector2(1080, 200));
    LandscapePose::Set(*screens.boosterRow, AtCorner(Vector2(1, 0), Vector2(UpgradeBlock::kWidth, 200),
                                                     Vector2(SafeArea::kWideSide, Wide::kBoosterRowY)));

    // --- Start screen ------------------------------------------------------------------------------
    screens.startUI = Stretched(scene, "StartUI", screens.canvas);
    // The title sits in the band under the top bar, clear of the spinning system below it and of the
    // sound and vibration switches at the right edge.
    // On a plate: the sky behind it is light.
    GameObject* titlePlate =
        UIObjectAt(scene, "StartTitlePlate", screens.startUI, Vector2(), Vector2(kStartTitleWidth, 140));
    AddImage(*titlePlate, "pill", kPanelColor.WithAlpha(0.85f))->raycastTarget = false;
    ToTopEdge(*titlePlate, Vector2(0, kStartTitleY));
    // Wider than tall, the title and PLAY stand over the buttons, where the boosters show in play:
    // the room left of them stays the systems' whole, and PLAY is under the right thumb.
    InLandscape(*titlePlate, Vector2(1.0f, 0.0f), Vector2(UpgradeBlock::kWidth, 140),
                Vector2(Wide::kBlockX, Wide::kStartPlayY + 90 + 24 + 70));
    Text* title = Label(scene, "StartTitle", titlePlate, Vector2(), Vector2(kStartTitleWidth, 120),
                        "ORBIT MERGE", 88, true);
    InLandscape(title->gameObject(), Vector2(0.5f, 0.5f), Vector2(UpgradeBlock::kWidth - 40, 120), Vector2());
    GameObject* play = Control(scene, "PlayButton", screens.startUI, Vector2(0, -300), Vector2(520, 180),
                               "button_play", UiColors::kGo, "PLAY", 80);
    InLandscape(*play, Vector2(1.0f, 0.0f), Vector2(520, 180), Vector2(Wide::kBlockX, Wide::kStartPlayY));

    // --- Win screen --------------------------------------------------------------------------------
    screens.winUI = Stretched(scene, "WinUI", screens.canvas);
    AddImage(*screens.winUI, "overlay", Color(0.0f, 0.0f, 0.0f, 0.55f));
    // A card under the title and the continue control keeps them off the dimmed system. All of it
    // in one holder, so that a wide screen centres it under the top bar in one move.
    GameObject* win = UIObjectAt(scene, "WinLayout", screens.winUI, Vector2(0, kWinCardY), Vector2(860, 640));
    InLandscape(*win, Vector2(0.5f, 0.5f), Vector2(860, 640), Vector2(0, kWideWinCardY));
    GameObject* winCard = UIObjectAt(scene, "WinPanel", win, Vector2(), Vector2(860, 640));
    AddImage(*winCard, "panel", kPanelColor)->raycastTarget = false;
    Label(scene, "WinTitle", win, Vector2(0, 215), Vector2(800, 130), "LEVEL COMPLETE!", 80, true);
    // The celebration: what the level earned and how long it took, counted up, and confetti.
    auto* celebration = managers->AddComponent<UIWinCelebration>();
    celebration->earnedText =
        Label(scene, "WinEarnedText", win, Vector2(0, 105), Vector2(800, 80), "", 52, true);
    celebration->earnedText->color = Color(1.0f, 0.84f, 0.3f);
    celebration->freshLine = &Label(scene, "WinFreshText", win, Vector2(0, 30), Vector2(800, 60),
                                    "The next level starts fresh", 40)
                                  ->gameObject();
    GameObject* proceed = Control(scene, "ContinueButton", win, Vector2(0, -150), Vector2(560, 180),
                                  "button_continue", UiColors::kGo, "CONTINUE", 72);
    const Color confettiColors[] = {Color::Hex(0xFFD54F), Color::Hex(0x56B4E9), Color::Hex(0xF06292),
                                    Color::Hex(0x81C784)};
    for (int i = 0; i < kConfettiCount; ++i) {
        const float x =
            -480.0f + 960.0f * static_cast<float>((i * 7) % kConfettiCount) / (kConfettiCount - 1);
        const float y = 420.0f + 40.0f * static_cast<float>(i % 3);
        GameObject* piece =
            UIObjectAt(scene, "WinConfetti" + std::to_string(i), win, Vector2(x, y), Vector2(22, 34));
        AddImage(*piece, "pill", confettiColors[i % 4])->raycastTarget = false;
        // Under the card: the pieces fall behind it, never over CONTINUE.
        piece->transform().SetAsFirstSibling();
        celebration->confetti.push_back(&RectTransform::Of(*piece));
    }
    screens.winUI->SetActive(false);

    // The play control starts the loaded level, the continue control advances.
    if (LevelManager* levels = locator.levelManager) {
        play->GetComponent<Button>()->onClick.Add(
            levels, static_cast<void (LevelManager::*)()>(&LevelManager::StartLevel));
        proceed->GetComponent<Button>()->onClick.Add(levels, &LevelManager::NextLevel);
    }

    // --- Screen managers ---------------------------------------------------------------------------
    screens.uIManager = managers->AddComponent<UIManager>();
    screens.uIManager->startUI() = screens.startUI;
    screens.uIManager->inGameUI() = screens.inGameUI;
    screens.uIManager->winUI() = screens.winUI;
    screens.uIManager->rwButtonsUI = screens.boosterRow;
    screens.uIManager->addSystemButton = built[4].object;
    screens.uIManager->prevLevelButton = previous;
    screens.uIManager->nextLevelButton = free;
    screens.uIManager->UINextLevelButton = nextLevel;
    if (GameObject* rateUs = scene.FindIncludingInactive("RateUsPanel"))
        screens.uIManager->rateUsPanel = rateUs;
    locator.uIManager = screens.uIManager;

    screens.uIButtonsManager = managers->AddComponent<UIButtonsManager>();
    screens.uICustomizer = managers->AddComponent<UICustomizer>();
    screens.uICustomizer->addBallIcon = built[0].icon;
    screens.uICustomizer->mergeBallIcon = built[1].icon;
    screens.uICustomizer->addRingIcon = built[2].icon;
    screens.uICustomizer->addBallText = built[0].label;
    screens.uICustomizer->mergeBallText = built[1].label;
    screens.uICustomizer->addRingText = built[2].label;

    if (locator.gameManager)
        locator.gameManager->inGameButtons.assign(screens.buttons.begin(), screens.buttons.end());
    return screens;
}
