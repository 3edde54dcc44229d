#include "content/ui/away/AwayObjects.h"

#include <string>

#include "content/core/UiBuilders.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UICoinFlight.h"
#include "game/ui/popups/OfflineDoubleButton.h"
#include "game/ui/popups/OfflinePanel.h"
#include "game/ui/popups/SettingsPanel.h"
#include "game/ui/screens/UIMoneyText.h"

using namespace orbit;

namespace {

constexpr int kAwaySortingOrder = 45;   // above the booster pop-ups, below the rate-us panel
constexpr int kSettingsPanelOrder = 46; // over everything but the rate-us panel

constexpr float kWideSettingsScale = 0.85f;

const Color kCardColour(0.1f, 0.12f, 0.2f, 1.0f);
const Color kGold(1.0f, 0.82f, 0.25f);
const Color kGreen = UiColors::kGo;
const Color kBlue(0.16f, 0.38f, 0.78f);  // white labels read at 5.8:1 on it
const Color kOrange(0.68f, 0.33f, 0.0f); // ... at 5.2:1

// A label that taps pass through, to the card or the control under it.
Text* CardLabel(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, bool bold = false) {
    Text* label = Label(scene, name, parent, position, size, text, fontSize, bold);
    label->raycastTarget = false;
    return label;
}

// Image and Button share one object, so the picture is the area that takes the tap. The label is a
// child named after the control, such as OfflineCollectButtonLabel.
GameObject* Control(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                    const std::string& sprite, Color colour, const std::string& text) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    AddImage(*object, sprite, colour);
    object->AddComponent<Button>();
    Text* label = CardLabel(scene, name + "Label", object, Vector2(), size, text, 52, true);
    // Makes the label follow the control's own rectangle, in place of the fixed size given above.
    RectTransform::Of(label->gameObject()).Stretch();
    return object;
}

// A full-screen canvas with a dimmed backdrop that takes every tap outside its card.
GameObject* Backdrop(Scene& scene, const std::string& name, int sortingOrder) {
    // Callers get the root and not the shade. The shade is its first child, so a card added to the
    // root afterwards draws over it.
    GameObject* root = scene.CreateGameObject(name);
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    GameObject* shade = scene.CreateGameObject(name + "Shade", root);
    RectTransform::Of(*shade).Stretch();
    AddImage(*shade, "backdrop", Color(0.0f, 0.0f, 0.0f, 0.55f));
    return root;
}

// The settings card as a list of rows from the top down, each taking the height it needs: a further
// setting is one more call.
class SettingsRows {
public:
    SettingsRows(Scene& scene, GameObject& card, float top) : _scene(scene), _card(card), _y(top) {}

    Text* Heading(const std::string& name, const std::string& text) {
        Text* label = CardLabel(_scene, name, &_card, Vector2(0, Take(64)), Vector2(800, 64), text, 48, true);
        label->color = kGold;
        return label;
    }
    // A line or two saying what the controls of its part do; 42 units, so that the card shrunk to a
    // landscape screen still writes them at the smallest size.
    Text* Note(const std::string& name, const std::string& text, float height = 90) {
        return CardLabel(_scene, name, &_card, Vector2(0, Take(height)), Vector2(860, height), text, 42);
    }
    // Two controls side by side, a finger tall; their labels say what they do or are.
    std::pair<GameObject*, GameObject*> Pair(const std::string& left, const std::string& leftText,
                                             Color leftColour, const std::string& right,
                                             const std::string& rightText, Color rightColour) {
        const float y = Take(158);
        return {Control(_scene, left, &_card, Vector2(-215, y), Vector2(400, 150), "button_round", leftColour,
                        leftText),
                Control(_scene, right, &_card, Vector2(215, y), Vector2(400, 150), "button_round",
                        rightColour, rightText)};
    }
    // A statistic's name at the left, its value (returned, filled in when the card opens) at the right.
    Text* Statistic(const std::string& id, const std::string& name) {
        const float y = Take(54);
        CardLabel(_scene, id + "Label", &_card, Vector2(-170, y), Vector2(440, 54), name, 42)->alignment =
            TextAnchor::MiddleLeft;
        Text* value = CardLabel(_scene, id, &_card, Vector2(230, y), Vector2(300, 54), "", 42, true);
        value->alignment = TextAnchor::MiddleRight;
        return value;
    }

private:
    // The centre of the next row of `height`.
    float Take(float height) {
        const float centre = _y - height / 2;
        _y -= height;
        return centre;
    }

    Scene& _scene;
    GameObject& _card;
    float _y;
};

// Coins on the away card's canvas, outside the card, which closes as they leave.
UICoinFlight* BuildCoinFlight(Scene& scene, GameObject& canvas) {
    GameObject* holder = scene.CreateGameObject("CoinFlight", &canvas);
    RectTransform::Of(*holder).Stretch();
    auto* flight = holder->AddComponent<UICoinFlight>();
    for (int i = 0; i < 2 * OfflinePanel::kCollectCoins; ++i) {
        GameObject* coin =
            UIObjectAt(scene, "FlyingCoin" + std::to_string(i), holder, Vector2(), Vector2(110, 110));
        AddImage(*coin, "icon_coin")->raycastTarget = false;
        flight->coins.push_back(&RectTransform::Of(*coin));
    }
    if (GameObject* label = scene.Find("MoneyText")) {
        flight->target = &RectTransform::Of(*label);
        if (auto* money = label->GetComponent<UIMoneyText>()) flight->onLand = [money] { money->Bump(); };
    }
    return flight;
}

} // namespace

OfflinePanel* BuildOfflinePanel(Scene& scene) {
    GameObject* root = scene.CreateGameObject("OfflineCanvas");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = kAwaySortingOrder;
    GameObject* holder = scene.CreateGameObject("OfflinePanel", root);
    RectTransform::Of(*holder).Stretch();
    auto* panel = holder->AddComponent<OfflinePanel>();

    // A dimmed backdrop that takes every tap outside the card, and the card: title, time, amount,
    // then the controls.
    GameObject* content = scene.CreateGameObject("OfflinePanelContent", holder);
    RectTransform::Of(*content).Stretch();
    AddImage(*content, "backdrop", Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* card = UIObjectAt(scene, "OfflineCard", content, Vector2(0, 40), Vector2(860, 760));
    // Wider than tall, in the middle under the slim top bar, clear of it.
    InLandscape(*card, Vector2(0.5f, 0.5f), Vector2(860, 760),
                Vector2(0, -(SafeArea::kWideTop + WideTopBar::kHeight) / 2));
    AddImage(*card, "panel", kCardColour);
    CardLabel(scene, "OfflineTitle", card, Vector2(0, 290), Vector2(800, 110), "While you were away", 64,
              true);
    panel->timeText = CardLabel(scene, "OfflineTimeText", card, Vector2(0, 190), Vector2(800, 80), "", 44);
    GameObject* coin = UIObjectAt(scene, "OfflineCoinIcon", card, Vector2(-250, 60), Vector2(120, 120));
    AddImage(*coin, "icon_coin")->raycastTarget = false;
    panel->amountText =
        CardLabel(scene, "OfflineAmountText", card, Vector2(60, 60), Vector2(520, 150), "", 110, true);
    panel->amountText->color = kGold;

    GameObject* collect = Control(scene, "OfflineCollectButton", card, Vector2(0, -110), Vector2(520, 140),
                                  "button_round", kGreen, "Collect");
    collect->GetComponent<Button>()->onClick.Add(panel, &OfflinePanel::OnClickCollect);
    GameObject* twice = Control(scene, "OfflineDoubleButton", card, Vector2(0, -280), Vector2(520, 140),
                                "button_round", kOrange,
                                "\xC3\x97"
                                "2");
    auto* doubler = twice->AddComponent<OfflineDoubleButton>();
    doubler->offlinePanel = panel;
    doubler->feedbackString = "Twice the away earnings!";
    doubler->rwSourceString = "offline_income";

    panel->content = content;
    panel->doubleButton = twice;
    panel->coinFlight = BuildCoinFlight(scene, *root);
    content->SetActive(false);
    return panel;
}

SettingsPanel* BuildSettingsPanel(Scene& scene, StatisticsKeeper& statistics) {
    GameObject* root = Backdrop(scene, "SettingsPanel", kSettingsPanelOrder);
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->statistics = &statistics;
    GameObject* card = UIObjectAt(scene, "SettingsCard", root, Vector2(0, 0), Vector2(920, 1240));
    // A wide screen is 1080 tall: the card shrinks to fit it.
    InLandscape(*card, Vector2(0.5f, 0.5f), Vector2(920, 1240), Vector2(), kWideSettingsScale);
    AddImage(*card, "panel", kCardColour);
    CardLabel(scene, "SettingsTitle", card, Vector2(0, 540), Vector2(700, 110), "Settings", 64, true);
    GameObject* close = Control(scene, "SettingsCloseButton", card, Vector2(370, 540), Vector2(150, 150),
                                "button_round", Color(0.3f, 0.34f, 0.45f), "\xC3\x97");
    close->GetComponent<Button>()->onClick.Add(static_cast<UIObject*>(panel), &UIObject::Close);

    SettingsRows rows(scene, *card, 470.0f);
    rows.Heading("SwitchesTitle", "Sound and vibration");
    const auto switches = rows.Pair("SettingsSoundButton", "Sound: on", kBlue, "SettingsVibrationButton",
                                    "Vibration: on", kBlue);
    switches.first->GetComponent<Button>()->onClick.Add(panel, &SettingsPanel::OnClickSound);
    switches.second->GetComponent<Button>()->onClick.Add(panel, &SettingsPanel::OnClickVibration);
    panel->soundText = switches.first->GetComponentInChildren<Text>(true);
    panel->vibrationText = switches.second->GetComponentInChildren<Text>(true);
    rows.Note("SwitchesNote", "Sound: the music and effects. Vibration: a buzz as you buy and merge.");

    rows.Heading("StatisticsTitle", "Statistics");
    const char* const names[] = {"Time played",        "Money earned", "Merges made",
                                 "Highest ball level", "Levels won",   "Adverts watched"};
    const char* const ids[] = {"TimePlayed",       "MoneyEarned", "MergesMade",
                               "HighestBallLevel", "LevelsWon",   "AdvertsWatched"};
    for (int i = 0; i < 6; ++i)
        panel->statisticTexts[static_cast<std::size_t>(i)] =
            rows.Statistic(std::string("Statistic") + ids[i], names[i]);

    rows.Heading("SaveCodeTitle", "Carry your save");
    rows.Note("SaveCodeNote", "Export copies a code of this save; Import loads a copied code.");
    const auto code = rows.Pair("ExportSaveButton", "Export", kGreen, "ImportSaveButton", "Import", kBlue);
    panel->exportButton = code.first->GetComponent<Button>();
    panel->exportButton->onClick.Add(panel, &SettingsPanel::OnClickExport);
    panel->importButton = code.second->GetComponent<Button>();
    panel->importButton->onClick.Add(panel, &SettingsPanel::OnClickImport);
    panel->messageText = rows.Note("SaveCodeMessage", "", 76);
    root->SetActive(false);

    // The settings control: a gear in the top-left corner, across from the sound and vibration
    // switches. On the game's canvas just over the top bar, like the switches it is dimmed with the
    // screen under the win card's shade; on a canvas of its own it stayed bright over it.
    GameObject* gameCanvas = scene.FindIncludingInactive("GameCanvas");
    GameObject* topBar = scene.FindIncludingInactive("TopBar");
    GameObject* gear = UiObject(scene, "SettingsButton", gameCanvas, Vector2(0.0f, 1.0f), Vector2(150, 150),
                                Vector2(110, -330));
    if (topBar) gear->transform().SetSiblingIndex(topBar->transform().GetSiblingIndex() + 1);
    // Held sideways the bar is slimmer and has room at its left end.
    InLandscape(*gear, Vector2(0.0f, 1.0f), Vector2(WideTopBar::kControlSize, WideTopBar::kControlSize),
                Vector2(SafeArea::kWideSide + 20 + WideTopBar::kControlSize / 2, WideTopBar::kCentreY));
    AddImage(*gear, "icon_settings");
    gear->AddComponent<Button>()->onClick.Add(static_cast<UIObject*>(panel), &UIObject::Open);
    return panel;
}
