/*
 * At each level reset, copies the current level's sprites, captions and ring icon height onto the
 * upgrade buttons. Nothing is applied at enabling, so the looks change only with a reset or a
 * direct call to SetImages.
 */
#include "game/ui/shop/UICustomizer.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

using namespace orbit;

void UICustomizer::OnEnable() {
    EventManager::OnLevelReset.Add(this, &UICustomizer::SetImages);
}

void UICustomizer::OnDisable() {
    EventManager::OnLevelReset.Remove(this, &UICustomizer::SetImages);
}

void UICustomizer::SetImages() {
    const LevelData* data =
        ManagerLocator::Ask(&ManagerLocator::levelManager, &LevelManager::GetCurrentLevelData,
                            static_cast<const LevelData*>(nullptr));
    // With no level manager or no level data, the buttons keep the looks they had.
    if (!data) return;
    const LevelUIData& looks = data->levelUIData;
    // Each widget is tested on its own, so one left unset does not stop the others.
    if (addBallIcon) addBallIcon->sprite = looks.addBallSprite;
    if (mergeBallIcon) mergeBallIcon->sprite = looks.mergeSprite;
    if (addRingIcon) addRingIcon->sprite = looks.addRingSprite;
    if (addBallText) addBallText->text = looks.addBallString;
    if (mergeBallText) mergeBallText->text = looks.mergeString;
    if (addRingText) addRingText->text = looks.addRingString;
    if (addRingIcon) {
        RectTransform& rect = RectTransform::Of(addRingIcon->gameObject());
        // Only the height belongs to the level; x is read back so the icon keeps its horizontal
        // place.
        rect.SetAnchoredPosition(Vector2(rect.anchoredPosition().x, looks.addRingIconHeight));
    }
}
