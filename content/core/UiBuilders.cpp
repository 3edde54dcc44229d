/*
 * Creates widget objects and gives them their rect, image or text. The three edge and centre
 * helpers differ just in the anchor they pass to UiObject, which does the placing, and Label
 * builds on the centred one. The returned pointers let a caller set whatever the parameters leave
 * out.
 */
#include "content/core/UiBuilders.h"

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapePose.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace orbit;

GameObject* UiObject(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                     Vector2 position) {
    GameObject* object = scene.CreateGameObject(name, parent);
    RectTransform& rect = RectTransform::Of(*object);
    // Both anchors share one point, so the size delta is the whole size: 200 by 50 stays that
    // under a parent of any size.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Position comes before size here, but size before position in UiObject. Both are Vector2, so the
// compiler accepts a swapped pair.
GameObject* UIObjectAt(Scene& scene, const std::string& name, GameObject* parent, Vector2 position,
                       Vector2 size) {
    return UiObject(scene, name, parent, Vector2(0.5f, 0.5f), size, position);
}

GameObject* UIObjectAtTop(Scene& scene, const std::string& name, GameObject* parent, Vector2 position,
                          Vector2 size) {
    return UiObject(scene, name, parent, Vector2(0.5f, 1.0f), size, position);
}

// Positive y goes up from the edge: UpgradeRow::kCentre, 70 + 60 + 130, means 260 units above it.
GameObject* UIObjectAtBottom(Scene& scene, const std::string& name, GameObject* parent, Vector2 position,
                             Vector2 size) {
    return UiObject(scene, name, parent, Vector2(0.5f, 0.0f), size, position);
}

void InLandscape(GameObject& object, Vector2 anchor, Vector2 size, Vector2 position, float scale) {
    LandscapePose::Set(object, RectPose::At(anchor, size, position, scale));
}

Image* AddImage(GameObject& object, const std::string& sprite, Color color) {
    auto* image = object.AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
            const std::string& text, int fontSize, bool bold) {
    GameObject* object = UIObjectAt(scene, name, parent, position, size);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    return label;
}
