#include "content/ui/boosters/BoosterObjects.h"

#include "content/core/UiBuilders.h"
#include "content/ui/screens/UpgradeButtons.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapePose.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerLocator.h"
#include "game/ui/boosters/DoubleIncomeButton.h"
#include "game/ui/boosters/FreeRwUpgradeButton.h"
#include "game/ui/boosters/LastMergedBallBoosterButton.h"
#include "game/ui/boosters/LastMergedBallPopUp.h"
#include "game/ui/boosters/SpecialBallButton.h"
#include "game/ui/boosters/SpeedBoosterButton.h"
#include "game/ui/boosters/UIBoostBadges.h"
#include "game/ui/boosters/UIButtonsManager.h"
#include "game/ui/popups/FirstPopUpRwButton.h"
#include "game/ui/popups/NoThanksButton.h"
#include "game/ui/popups/SpeedBoosterPopUP.h"
#include "game/ui/popups/SpeedBoosterPopUPButton.h"
#include "game/ui/screens/FeedbackText.h"
#include "game/ui/screens/UIBannerManager.h"
#include "game/ui/screens/VisualFeedbackText.h"
#include "game/ui/shop/UIInGameButton.h"

using namespace orbit;

namespace {

constexpr int kBallImageCount = 5; // every level merging can produce

// Wider than tall the booster row stands over the block of upgrade buttons in the bottom-right
// corner: its three buttons closer together, the feedback and the bubble over the room left of it.
namespace Wide {
constexpr float kBoosterStep = 182.0f;
constexpr float kRoomX = UpgradeBlock::kRoomX;
} // namespace Wide

void BoosterInLandscape(GameObject& booster, int slot) {
    InLandscape(booster, Vector2(0.5f, 0.5f), Vector2(190, 190),
                Vector2(static_cast<float>(slot - 1) * Wide::kBoosterStep, 0));
}

// Pop-up card, top to bottom: title, picture, watch control, decline control (from the card's centre).
namespace PopUpLayout {
constexpr float kPanelY = 40.0f;
constexpr float kPanelWidth = 820.0f;
constexpr float kPanelHeight = 680.0f;
constexpr float kTitleY = 260.0f;
constexpr float kPictureY = 110.0f;
constexpr float kPictureSize = 150.0f;
constexpr float kWatchY = -60.0f;
constexpr float kDeclineY = -230.0f;
} // namespace PopUpLayout

Text* AddLabel(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
               int fontSize) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    RectTransform::Of(*object).Stretch();
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

// A tappable control: an image and a Button on the same object.
GameObject* ButtonAt(Scene& scene, const std::string& name, GameObject* parent, Vector2 position,
                     Vector2 size, const std::string& sprite) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    AddImage(*object, sprite);
    object->AddComponent<Button>();
    return object;
}

// One image per ball level, entry i showing level i + 1, all hidden.
std::vector<GameObject*> BallImages(Scene& scene, GameObject& parent, const std::string& prefix,
                                    Vector2 position = Vector2(0, 20), Vector2 size = Vector2(90, 90)) {
    std::vector<GameObject*> balls;
    for (int level = 1; level <= kBallImageCount; ++level) {
        GameObject* ball = UIObjectAt(scene, prefix + std::to_string(level), &parent, position, size);
        AddImage(*ball, "ball_level_" + std::to_string(level));
        ball->SetActive(false);
        balls.push_back(ball);
    }
    return balls;
}

template <class T>
T* Booster(GameObject& object, UIButtonsManager* manager, const char* feedback, const std::string& source) {
    auto* booster = object.AddComponent<T>();
    booster->uIButtonsManager = manager;
    booster->feedbackString = feedback;
    booster->rwSourceString = source;
    return booster;
}

// The decline control: a NoThanksButton whose first child is the (hidden) control itself.
Button* NoThanks(Scene& scene, GameObject& popUp, const std::string& name, UIObject& toClose) {
    GameObject* holder =
        UIObjectAt(scene, name + "Holder", &popUp, Vector2(0, PopUpLayout::kDeclineY), Vector2(360, 140));
    GameObject* control = ButtonAt(scene, name, holder, Vector2(0, 0), Vector2(360, 140), "button_plain");
    AddLabel(scene, *control, name + "Label", "No, thanks", 40);
    control->SetActive(false);
    auto* noThanks = holder->AddComponent<NoThanksButton>();
    noThanks->openAfterSeconds = 3.0f;
    noThanks->uiObjectToClose = &toClose;
    return control->GetComponent<Button>();
}

struct PopUp {
    GameObject* root = nullptr;  // full-screen dimmed backdrop; what opens and closes
    GameObject* panel = nullptr; // the card the title and controls sit on
};

// A pop-up is a dimmed backdrop with an opaque card in the middle. The offer comes unasked, so the
// backdrop stops above the upgrade row, which stays lit and in reach; above it the backdrop takes
// every tap outside the card.
PopUp PopUpPanel(Scene& scene, const std::string& name, GameObject* parent, const std::string& title) {
    PopUp built;
    built.root = scene.CreateGameObject(name, parent);
    RectTransform::Of(*built.root).Stretch();
    GameObject* shade = scene.CreateGameObject(name + "Shade", built.root);
    RectTransform& shadeRect = RectTransform::Of(*shade);
    shadeRect.Stretch();
    shadeRect.SetSizeDelta(Vector2(0, -UpgradeRow::kTop));
    shadeRect.SetAnchoredPosition(Vector2(0, UpgradeRow::kTop / 2));
    // Wide, the buttons stand at the right: the shade stops left of them.
    RectPose leftOfBlock = RectPose::Of(shadeRect);
    leftOfBlock.sizeDelta = Vector2(-UpgradeBlock::kLeft, 0);
    leftOfBlock.anchoredPosition = Vector2(-UpgradeBlock::kLeft / 2, 0);
    LandscapePose::Set(*shade, leftOfBlock);
    AddImage(*shade, "backdrop", Color(0.0f, 0.0f, 0.0f, 0.55f));
    built.panel = UIObjectAt(scene, name + "Panel", built.root, Vector2(0, PopUpLayout::kPanelY),
                             Vector2(PopUpLayout::kPanelWidth, PopUpLayout::kPanelHeight));
    InLandscape(*built.panel, Vector2(0.5f, 0.5f),
                Vector2(PopUpLayout::kPanelWidth, PopUpLayout::kPanelHeight),
                Vector2(Wide::kRoomX, PopUpLayout::kPanelY));
    AddImage(*built.panel, "panel", Color(0.1f, 0.12f, 0.2f, 1.0f));
    GameObject* heading = UIObjectAt(scene, name + "Title", built.panel, Vector2(0, PopUpLayout::kTitleY),
                                     Vector2(PopUpLayout::kPanelWidth - 60, 110));
    auto* label = heading->AddComponent<Text>();
    label->text = title;
    label->fontSize = 64;
    label->bold = true;
    label->raycastTarget = false;
    return built;
}

// A picture in the free band between a pop-up's title and its watch control.
void PopUpPicture(Scene& scene, GameObject& panel, const std::string& name, const std::string& sprite) {
    GameObject* picture = UIObjectAt(scene, name, &panel, Vector2(0, PopUpLayout::kPictureY),
                                     Vector2(PopUpLayout::kPictureSize, PopUpLayout::kPictureSize));
    AddImage(*picture, sprite)->raycastTarget = false;
}

void BuildFreeUpgradeOffers(Scene& scene, UIButtonsManager* manager) {
    for (int i = 0; i < UpgradeButtons::kUpgradeCount; ++i) {
        const char* name = UpgradeButtons::kAll[i].name;
        GameObject* owner = scene.FindIncludingInactive(name);
        UIInGameButton* upgrade = owner ? owner->GetComponent<UIInGameButton>() : nullptr;
        if (!upgrade) continue;
        const std::string base =
            std::string(name).substr(0, std::string(name).size() - 6); // without "Button"
        GameObject* offer = ButtonAt(scene, "Free" + base + "Button", owner, Vector2(0, 200),
                                     Vector2(200, 140), "button_rewarded");
        // In the block of a wide screen a button has another above it: the offer sits on its own icon.
        InLandscape(*offer, Vector2(0.5f, 0.5f), Vector2(164, 140), Vector2(0, 50));
        AddLabel(scene, *offer, "Free" + base + "Label", "FREE", 36);
        // It costs an advert: the badge says so.
        AddImage(*UIObjectAt(scene, "Free" + base + "AdBadge", offer, Vector2(92, 60), Vector2(56, 56)),
                 "icon_ad")
            ->raycastTarget = false;
        auto* free = Booster<FreeRwUpgradeButton>(*offer, manager, BoosterTexts::kFreeUpgradeFeedback,
                                                  base + BoosterTexts::kFreeUpgradeSourceSuffix);
        free->uIInGameButton = upgrade;
        upgrade->freeRwButton = free;
        offer->SetActive(false); // the upgrade button opens it when the upgrade is out of reach
    }
}

constexpr int kBannerSortingOrder = 5; // above the game's screens, below settings and pop-ups
constexpr int kPopUpSortingOrder = 40; // above the tutorial's hints, below the rate-us panel

// The booster pop-ups get a root canvas of their own so their backdrop also covers the tutorial's
// hints, which would otherwise draw over the card and point at controls the backdrop hides.
GameObject* BuildPopUpCanvas(Scene& scene) {
    GameObject* holder = scene.CreateGameObject("PopUpCanvas");
    RectTransform::Of(*holder);
    holder->AddComponent<Canvas>()->sortingOrder = kPopUpSortingOrder;
    return holder;
}

// Wide: a banner part at the bottom-left corner, clear of the buttons in the bottom-right one.
void LeftInLandscape(GameObject& part, float y) {
    RectPose pose =
        RectPose::At(Vector2(0, 0), RectTransform::Of(part).sizeDelta(), Vector2(SafeArea::kWideSide, y));
    pose.pivot = Vector2(0, 0);
    LandscapePose::Set(part, pose);
}

// The banner manager survives scene loads, so it gets a root canvas of its own: keeping the game
// canvas alive with it would leave a second copy of every screen after a reload.
void BuildBannerBackground(Scene& scene) {
    if (scene.FindObjectOfType<UIBannerManager>(true)) return;
    GameObject* holder = scene.CreateGameObject("UIBannerManager");
    RectTransform::Of(*holder);
    holder->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
    GameObject* background =
        UIObjectAtBottom(scene, "BannerBackground", holder, Vector2(0, 60), Vector2(1080, 170));
    AddImage(*background, "banner_background", Color(0, 0, 0, 0.8f));
    LeftInLandscape(*background, 60);
    background->SetActive(false);
    GameObject* safeArea =
        UIObjectAtBottom(scene, "BannerBackgroundSafeArea", holder, Vector2(0, 0), Vector2(1080, 60));
    AddImage(*safeArea, "banner_background", Color(0, 0, 0, 0.8f));
    LeftInLandscape(*safeArea, 0);
    safeArea->SetActive(false);
    auto* banner = holder->AddComponent<UIBannerManager>();
    banner->bannerBackground = background;
    banner->bannerBackgroundSafeArea = safeArea;
}

// The bar under a timed booster that drains with its countdown.
Image* CountdownFill(Scene& scene, const std::string& name, GameObject& button, Vector2 position,
                     Vector2 size, Color color) {
    Image* fill = AddImage(*UIObjectAt(scene, name, &button, position, size), "bar", color);
    fill->type = ImageType::Filled;
    return fill;
}

} // namespace

BoosterObjects BuildBoosters(Scene& scene, ManagerLocator& /*locator*/) {
    using namespace BoosterTexts;
    BoosterObjects built;
    GameObject* row = scene.FindIncludingInactive("BoosterRow");
    GameObject* canvas =
        row && row->transform().parent() ? &row->transform().parent()->gameObject() : nullptr;
    UIButtonsManager* manager = scene.FindObjectOfType<UIButtonsManager>(true);

    // --- The booster row: each button starts hidden and is opened by its schedule -----------------
    GameObject* doubleIncome = ButtonAt(scene, "DoubleIncomeButton", row, Vector2(-420, 0), Vector2(190, 190),
                                        "booster_double_income");
    built.doubleIncome =
        Booster<DoubleIncomeButton>(*doubleIncome, manager, kDoubleIncomeFeedback, kDoubleIncomeSource);
    // The coin says "x2"; the word says of what.
    Text* doubleLabel = Label(scene, "DoubleIncomeButtonLabel", doubleIncome, Vector2(0, -62),
                              Vector2(190, 56), "INCOME", 36, true);
    doubleLabel->outline = Color(0.05f, 0.05f, 0.1f, 1.0f);
    doubleLabel->raycastTarget = false;
    built.doubleIncome->fillImage = CountdownFill(scene, "DoubleIncomeFill", *doubleIncome, Vector2(0, -110),
                                                  Vector2(170, 20), Color(1.0f, 0.8f, 0.2f));
    BoosterInLandscape(*doubleIncome, 0);
    doubleIncome->SetActive(false);

    GameObject* speed =
        ButtonAt(scene, "SpeedBoosterButton", row, Vector2(-210, 0), Vector2(190, 190), "booster_speed");
    built.speedBooster =
        Booster<SpeedBoosterButton>(*speed, manager, kSpeedBoosterFeedback, kSpeedBoosterSource);
    BoosterInLandscape(*speed, 1);
    speed->SetActive(false);

    GameObject* lastMerged =
        ButtonAt(scene, "LastMergedBallButton", row, Vector2(0, 0), Vector2(190, 190), "booster_last_merged");
    built.lastMergedBall = Booster<LastMergedBallBoosterButton>(*lastMerged, manager, kLastMergedBallFeedback,
                                                                kLastMergedBallSource);
    built.lastMergedBall->balls = BallImages(scene, *lastMerged, "LastMergedBallImage");
    BoosterInLandscape(*lastMerged, 2);
    lastMerged->SetActive(false);

    // The bubble floats up from the bottom of the screen, over everything of the row.
    GameObject* bubble = ButtonAt(scene, "SpecialBallButton", canvas, Vector2(300, -700), Vector2(170, 170),
                                  "booster_special_bubble");
    built.specialBall =
        Booster<SpecialBallButton>(*bubble, manager, kSpecialBallFeedback, kSpecialBallSource);
    built.specialBall->fillImage = CountdownFill(scene, "SpecialBallFill", *bubble, Vector2(0, -100),
                                                 Vector2(150, 16), Color(0.4f, 0.9f, 1.0f));
    InLandscape(*bubble, Vector2(0.5f, 0.5f), Vector2(170, 170), Vector2(Wide::kRoomX + 200, -480));
    // Drawn first on the game canvas: its flight passes under the top bar, never over it.
    bubble->transform().SetAsFirstSibling();
    built.specialBall->veil = bubble->AddComponent<CanvasGroup>();
    bubble->SetActive(false);

    // --- Speed-booster pop-up ----------------------------------------------------------------------
    GameObject* popUps = BuildPopUpCanvas(scene);
    const PopUp speedPopUp = PopUpPanel(scene, "SpeedBoosterPopUp", popUps, "Speed boost");
    GameObject* speedPanel = speedPopUp.panel;
    built.speedBoosterPopUp = speedPopUp.root->AddComponent<SpeedBoosterPopUP>();
    PopUpPicture(scene, *speedPanel, "SpeedBoosterPopUpIcon", "booster_speed");
    // What the boost gives, under a smaller picture; written when the pop-up opens.
    if (GameObject* icon = scene.FindIncludingInactive("SpeedBoosterPopUpIcon")) {
        RectTransform::Of(*icon).SetSizeDelta(Vector2(110, 110));
        RectTransform::Of(*icon).SetAnchoredPosition(Vector2(0, 150));
    }
    GameObject* details =
        UIObjectAt(scene, "SpeedBoosterPopUpDetails", speedPanel, Vector2(0, 48), Vector2(640, 56));
    built.speedBoosterPopUp->detailsText = AddLabel(scene, *details, "SpeedBoosterPopUpDetailsLabel", "", 44);
    built.speedBoosterPopUp->detailsText->bold = true;
    GameObject* speedWatch = ButtonAt(scene, "SpeedBoosterPopUpWatchButton", speedPanel,
                                      Vector2(0, PopUpLayout::kWatchY), Vector2(460, 140), "button_rewarded");
    AddLabel(scene, *speedWatch, "SpeedBoosterPopUpWatchLabel", "Watch", 48)->bold = true;
    built.speedBoosterPopUpWatch = Booster<SpeedBoosterPopUPButton>(
        *speedWatch, manager, kSpeedBoosterFeedback, kSpeedBoosterPopUpSource);
    built.speedBoosterPopUpWatch->popUpPanel = built.speedBoosterPopUp;
    built.speedBoosterPopUpWatch->mainMenuButton = built.speedBooster;
    Button* speedDecline =
        NoThanks(scene, *speedPanel, "SpeedBoosterPopUpNoThanksButton", *built.speedBoosterPopUp);
    // Declining hands the offer to the main-screen button; the decline control closes the pop-up.
    speedDecline->onClick.Add(static_cast<FirstPopUpRwButton*>(built.speedBoosterPopUpWatch),
                              &FirstPopUpRwButton::OnClickNoThanks);
    built.speedBoosterPopUpWatch->declineControl = speedDecline;
    speedPopUp.root->SetActive(false);

    // --- Last-merged-ball pop-up -------------------------------------------------------------------
    const PopUp mergedPopUp = PopUpPanel(scene, "LastMergedBallPopUp", popUps, "New ball!");
    GameObject* mergedPanel = mergedPopUp.panel;
    built.lastMergedBallPopUp = mergedPopUp.root->AddComponent<LastMergedBallPopUp>();
    built.lastMergedBallPopUp->lastMergedBallBoosterButton = built.lastMergedBall;
    built.lastMergedBallPopUp->balls =
        BallImages(scene, *mergedPanel, "LastMergedBallPopUpImage", Vector2(0, PopUpLayout::kPictureY),
                   Vector2(PopUpLayout::kPictureSize, PopUpLayout::kPictureSize));
    GameObject* mergedWatch =
        ButtonAt(scene, "LastMergedBallPopUpWatchButton", mergedPanel, Vector2(0, PopUpLayout::kWatchY),
                 Vector2(460, 140), "button_rewarded");
    AddLabel(scene, *mergedWatch, "LastMergedBallPopUpWatchLabel", "Watch", 48)->bold = true;
    built.lastMergedBallPopUpWatch = Booster<FirstPopUpRwButton>(
        *mergedWatch, manager, kLastMergedBallFeedback, kLastMergedBallPopUpSource);
    built.lastMergedBallPopUpWatch->popUpPanel = built.lastMergedBallPopUp;
    built.lastMergedBallPopUpWatch->mainMenuButton = built.lastMergedBall;
    Button* mergedDecline =
        NoThanks(scene, *mergedPanel, "LastMergedBallPopUpNoThanksButton", *built.lastMergedBallPopUp);
    mergedDecline->onClick.Add(built.lastMergedBallPopUp, &LastMergedBallPopUp::OnClickNoThanks);
    built.lastMergedBallPopUpWatch->declineControl = mergedDecline;
    mergedPopUp.root->SetActive(false);

    if (manager) {
        manager->SpeedBoosterPopUp = built.speedBoosterPopUp;
        manager->lastMergedBallPopUp = built.lastMergedBallPopUp;
        manager->doubleIncomeButton = built.doubleIncome;
        manager->specialBallButton = built.specialBall;
    }

    // In the top bar, either side of the level label: what boost runs and how long it has left. Hung under
    // the bar they covered the income pops rising there.
    if (GameObject* topBar = scene.FindIncludingInactive("TopBar")) {
        auto* badges = topBar->AddComponent<UIBoostBadges>();
        const Vector2 size(200, 76);
        auto badge = [&](const std::string& name, float side, Color color, Text*& text) {
            GameObject* object =
                UiObject(scene, name, topBar, Vector2(0.5f, 0.5f), size, Vector2(side * 250, -72));
            // Held sideways the level's name is left of the money: the two chips stack, smaller,
            // just left of the switches at the bar's right end.
            InLandscape(*object, Vector2(1.0f, 0.5f), Vector2(180, 56), Vector2(-370, -side * 30));
            AddImage(*object, "pill", color)->raycastTarget = false;
            text = AddLabel(scene, *object, name + "Label", "", 40);
            text->bold = true;
            text->raycastTarget = false;
            object->SetActive(false);
            return object;
        };
        badges->doubleIncomeBadge =
            badge("DoubleIncomeBadge", -1, Color(0.55f, 0.38f, 0.02f), badges->doubleIncomeText);
        badges->speedBadge = badge("SpeedBoostBadge", 1, Color(0.05f, 0.32f, 0.55f), badges->speedText);
    }
    BuildFreeUpgradeOffers(scene, manager);
    BuildBannerBackground(scene);

    // --- Feedback label ----------------------------------------------------------------------------
    GameObject* feedbackHolder = scene.CreateGameObject("VisualFeedbackText", canvas);
    built.feedback = feedbackHolder->AddComponent<VisualFeedbackText>();
    GameObject* feedbackLabel = UIObjectAt(scene, "FeedbackText", canvas, Vector2(0, 300), Vector2(900, 140));
    InLandscape(*feedbackLabel, Vector2(0.5f, 0.5f), Vector2(900, 140), Vector2(Wide::kRoomX, 220));
    Text* feedbackText = feedbackLabel->AddComponent<Text>();
    feedbackText->fontSize = 72;
    feedbackText->bold = true;
    feedbackText->outline = Color(0.05f, 0.05f, 0.1f, 1.0f); // reads over the balls and any sky
    feedbackLabel->AddComponent<FeedbackText>();
    feedbackLabel->SetActive(false);
    built.feedback->feedbackText = feedbackText;
    return built;
}
