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

using namespace orbit;

namespace {

constexpr int AwaySortingOrder = 45; // above the booster pop-ups, below the rate-us panel

const Color CardColour(0.1f, 0.12f, 0.2f, 1.0f);
const Color Gold(1.0f, 0.82f, 0.25f);
const Color Green(0.2f, 0.75f, 0.35f);

Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
            const std::string& text, int fontSize, bool bold = false) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

GameObject* Control(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                    const std::string& sprite, Color colour, const std::string& text) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    AddImage(*object, sprite, colour);
    object->AddComponent<Button>();
    Text* label = Label(scene, name + "Label", object, Vector2(), size, text, 52, true);
    RectTransform::Of(label->gameObject()).Stretch();
    return object;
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
    Label(scene, "OfflineTitle", card, Vector2(0, 290), Vector2(800, 110), "While you were away", 64, true);
    panel->timeText = Label(scene, "OfflineTimeText", card, Vector2(0, 190), Vector2(800, 80), "", 44);
    GameObject* coin = UIObjectAt(scene, "OfflineCoinIcon", card, Vector2(-250, 60), Vector2(120, 120));
    AddImage(*coin, "icon_coin")->raycastTarget = false;
    panel->amountText =
        Label(scene, "OfflineAmountText", card, Vector2(60, 60), Vector2(520, 150), "", 110, true);
    panel->amountText->color = Gold;

    GameObject* collect = Control(scene, "OfflineCollectButton", card, Vector2(0, -110), Vector2(520, 140),
                                  "button_round", Green, "Collect");
    collect->GetComponent<Button>()->onClick.Add(panel, &OfflinePanel::OnClickCollect);
    GameObject* twice = Control(scene, "OfflineDoubleButton", card, Vector2(0, -280), Vector2(520, 140),
                                "button_rewarded", Color::White(),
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
