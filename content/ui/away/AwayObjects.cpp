#include "content/ui/away/AwayObjects.h"

#include <string>

#include "content/ui/UiBuilders.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/popups/OfflineDoubleButton.h"
#include "game/ui/popups/OfflinePanel.h"
#include "game/ui/popups/SettingsPanel.h"

using namespace orbit;

namespace {

constexpr int AwaySortingOrder = 45;     // above the booster pop-ups, below the rate-us panel
constexpr int SettingsControlOrder = 10; // with the sound and vibration switches
constexpr int SettingsPanelOrder = 46;   // over everything but the rate-us panel

constexpr float kWideSettingsScale = 0.85f;

const Color CardColour(0.1f, 0.12f, 0.2f, 1.0f);
const Color Gold(1.0f, 0.82f, 0.25f);
const Color Green = UiColors::Go;
const Color Blue(0.16f, 0.38f, 0.78f);  // white labels read at 5.8:1 on it
const Color Orange(0.68f, 0.33f, 0.0f); // ... at 5.2:1

// A label that taps pass through, to the card or the control under it.
Text* CardLabel(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, bool bold = false) {
    Text* label = Label(scene, name, parent, position, size, text, fontSize, bold);
    label->raycastTarget = false;
    return label;
}

GameObject* Control(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                    const std::string& sprite, Color colour, const std::string& text) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    AddImage(*object, sprite, colour);
    object->AddComponent<Button>();
    Text* label = CardLabel(scene, name + "Label", object, Vector2(), size, text, 52, true);
    RectTransform::Of(label->gameObject()).Stretch();
    return object;
}

// A full-screen canvas with a dimmed backdrop that takes every tap outside its card.
GameObject* Backdrop(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* root = scene.CreateGameObject(name);
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    GameObject* shade = scene.CreateGameObject(name + "Shade", root);
    RectTransform::Of(*shade).Stretch();
    AddImage(*shade, "backdrop", Color(0.0f, 0.0f, 0.0f, 0.55f));
    return root;
}

} // namespace

OfflinePanel* BuildOfflinePanel(Scene& scene) {
    GameObject* root = scene.CreateGameObject("OfflineCanvas");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = AwaySortingOrder;
    GameObject* holder = scene.CreateGameObject("OfflinePanel", root);
    RectTransform::Of(*holder).Stretch();
    auto* panel = holder->AddComponent<OfflinePanel>();

    // A dimmed backdrop that takes every tap outside the card, and the card: title, time, amount,
    // then the controls.
    GameObject* content = scene.CreateGameObject("OfflinePanelContent", holder);
    RectTransform::Of(*content).Stretch();
    AddImage(*content, "backdrop", Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* card = UIObjectAt(scene, "OfflineCard", content, Vector2(0, 40), Vector2(860, 760));
    AddImage(*card, "panel", CardColour);
    CardLabel(scene, "OfflineTitle", card, Vector2(0, 290), Vector2(800, 110), "While you were away", 64,
              true);
    panel->timeText = CardLabel(scene, "OfflineTimeText", card, Vector2(0, 190), Vector2(800, 80), "", 44);
    GameObject* coin = UIObjectAt(scene, "OfflineCoinIcon", card, Vector2(-250, 60), Vector2(120, 120));
    AddImage(*coin, "icon_coin")->raycastTarget = false;
    panel->amountText =
        CardLabel(scene, "OfflineAmountText", card, Vector2(60, 60), Vector2(520, 150), "", 110, true);
    panel->amountText->color = Gold;

    GameObject* collect = Control(scene, "OfflineCollectButton", card, Vector2(0, -110), Vector2(520, 140),
                                  "button_round", Green, "Collect");
    collect->GetComponent<Button>()->onClick.Add(panel, &OfflinePanel::OnClickCollect);
    GameObject* twice = Control(scene, "OfflineDoubleButton", card, Vector2(0, -280), Vector2(520, 140),
                                "button_round", Orange,
                                "\xC3\x97"
                                "2");
    auto* doubler = twice->AddComponent<OfflineDoubleButton>();
    doubler->offlinePanel = panel;
    doubler->feedbackString = "Twice the away earnings!";
    doubler->rwSourceString = "offline_income";

    panel->content = content;
    panel->doubleButton = twice;
    content->SetActive(false);
    return panel;
}

SettingsPanel* BuildSettingsPanel(Scene& scene, StatisticsKeeper& statistics) {
    GameObject* root = Backdrop(scene, "SettingsPanel", SettingsPanelOrder);
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->statistics = &statistics;
    GameObject* card = UIObjectAt(scene, "SettingsCard", root, Vector2(0, 0), Vector2(920, 1240));
    // A wide screen is 1080 tall: the card shrinks to fit it.
    InLandscape(*card, Vector2(0.5f, 0.5f), Vector2(920, 1240), Vector2(), kWideSettingsScale);
    AddImage(*card, "panel", CardColour);
    CardLabel(scene, "SettingsTitle", card, Vector2(0, 540), Vector2(700, 110), "Settings", 64, true);
    GameObject* close = Control(scene, "SettingsCloseButton", card, Vector2(370, 540), Vector2(110, 110),
                                "button_round", Color(0.3f, 0.34f, 0.45f), "\xC3\x97");
    close->GetComponent<Button>()->onClick.Add(static_cast<UIObject*>(panel), &UIObject::Close);

    CardLabel(scene, "StatisticsTitle", card, Vector2(0, 420), Vector2(800, 80), "Statistics", 48, true)
        ->color = Gold;
    const char* const names[] = {"Time played",        "Money earned", "Merges made",
                                 "Highest ball level", "Levels won",   "Adverts watched"};
    const char* const ids[] = {"TimePlayed",       "MoneyEarned", "MergesMade",
                               "HighestBallLevel", "LevelsWon",   "AdvertsWatched"};
    for (int i = 0; i < 6; ++i) {
        const float y = 320.0f - 85.0f * static_cast<float>(i);
        Text* name = CardLabel(scene, std::string("Statistic") + ids[i] + "Label", card, Vector2(-170, y),
                               Vector2(440, 80), names[i], 42);
        name->alignment = TextAnchor::MiddleLeft;
        Text* value = CardLabel(scene, std::string("Statistic") + ids[i], card, Vector2(230, y),
                                Vector2(300, 80), "", 42, true);
        value->alignment = TextAnchor::MiddleRight;
        panel->statisticTexts[static_cast<std::size_t>(i)] = value;
    }

    CardLabel(scene, "SaveCodeTitle", card, Vector2(0, -230), Vector2(800, 80), "Carry your save", 48, true)
        ->color = Gold;
    GameObject* exporter = Control(scene, "ExportSaveButton", card, Vector2(-205, -350), Vector2(380, 130),
                                   "button_round", Green, "Export");
    exporter->GetComponent<Button>()->onClick.Add(panel, &SettingsPanel::OnClickExport);
    GameObject* importer = Control(scene, "ImportSaveButton", card, Vector2(205, -350), Vector2(380, 130),
                                   "button_round", Blue, "Import");
    importer->GetComponent<Button>()->onClick.Add(panel, &SettingsPanel::OnClickImport);
    panel->messageText =
        CardLabel(scene, "SaveCodeMessage", card, Vector2(0, -480), Vector2(860, 120), "", 36);
    root->SetActive(false);

    // The settings control: a gear in the top-left corner, across from the sound and vibration switches.
    GameObject* controls = scene.CreateGameObject("SettingsControlCanvas");
    RectTransform::Of(*controls);
    controls->AddComponent<Canvas>()->sortingOrder = SettingsControlOrder;
    GameObject* gear = UiObject(scene, "SettingsButton", controls, Vector2(0.0f, 1.0f), Vector2(150, 150),
                                Vector2(110, -330));
    // Held sideways the bar is slimmer and has room at its left end.
    InLandscape(*gear, Vector2(0.0f, 1.0f), Vector2(WideTopBar::ControlSize, WideTopBar::ControlSize),
                Vector2(SafeArea::WideSide + 20 + WideTopBar::ControlSize / 2, WideTopBar::CentreY));
    AddImage(*gear, "icon_settings");
    gear->AddComponent<Button>()->onClick.Add(static_cast<UIObject*>(panel), &UIObject::Open);
    return panel;
}
