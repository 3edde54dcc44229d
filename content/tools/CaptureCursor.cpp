/*
 * Builds a top-most canvas with two cursor pictures and a small panel for tuning them, and keeps
 * the flag that says whether a capture cursor is wanted. The flag and the canvas are separate:
 * BuildCaptureCursorCanvas does not read the flag, so its caller has to check
 * CaptureCursorRequested first. The pictures, the input fields and the button all work on one
 * EditorBuildHelper, which sits on the canvas root.
 */
#include "content/tools/CaptureCursor.h"

#include "content/core/UiBuilders.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tools/EditorBuildHelper.h"

using namespace orbit;

namespace {
struct Request {
    bool requested = false;
};
bool& Requested() {
    return World::Get<Request>().requested;
}
constexpr int kCaptureSortingOrder = 2000; // above everything, loading screen included

} // namespace

void SetCaptureCursorRequested(bool requested) {
    Requested() = requested;
}
bool CaptureCursorRequested() {
    return Requested();
}

EditorBuildHelper* BuildCaptureCursorCanvas(Scene& scene) {
    GameObject* root = scene.CreateGameObject("CaptureCursorCanvas");
    RectTransform::Of(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kCaptureSortingOrder;

    auto* helper = root->AddComponent<EditorBuildHelper>();
    helper->EditorCanvas = canvas;
    const char* sprites[] = {"cursor_arrow", "cursor_hand"};
    // The bound must match the length of `sprites`. The order matters too, since CursorIndex
    // counts into Cursors: 0 is the arrow, 1 the hand.
    for (int i = 0; i < 2; ++i) {
        GameObject* cursor =
            UiObject(scene, "CaptureCursor" + std::to_string(i), root, Vector2(0, 0), Vector2(96, 96));
        auto* image = cursor->AddComponent<Image>();
        image->sprite = sprites[i];
        image->raycastTarget = false; // the cursor never takes the taps it shows
        helper->Cursors.push_back(image);
        // Both pictures start hidden, even the one CursorIndex names below; nothing in this
        // builder turns one on.
        cursor->SetActive(false);
    }
    helper->MoveSpeed = 4000.0f; // screen pixels per second: close behind the pointer
    helper->CursorClickAnimationSpeed = 4.0f;
    helper->CursorIndex = 0;

    // The capture panel: angle, sizes and speed as whole numbers, and the next cursor picture.
    GameObject* panel =
        UiObject(scene, "CaptureCursorPanel", root, Vector2(0, 1), Vector2(420, 380), Vector2(230, -210));
    panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.4f);
    struct Field {
        const char* name;
        void (EditorBuildHelper::*handler)(const std::string&);
    };
    // The cast names the exact signature wanted, the one that takes text, so the handler fits the
    // table's member pointer type.
    const Field fields[] = {
        {"CaptureCursorAngleInput", static_cast<void (EditorBuildHelper::*)(const std::string&)>(
                                        &EditorBuildHelper::OnCursorAngleChanged)},
        {"CaptureCursorScaleInput", &EditorBuildHelper::OnCursorScaleChanged},
        {"CaptureCursorClickedScaleInput", &EditorBuildHelper::OnCursorClickedScaleChanged},
        {"CaptureCursorClickSpeedInput", &EditorBuildHelper::OnCursorClickedAnimationSpeedChanged},
    };
    // Rows go down in steps of 80: the four fields sit at 140, 60, -20 and -100, which leaves y at
    // -180 for the button after the loop.
    float y = 140.0f;
    for (const Field& f : fields) {
        GameObject* field =
            UiObject(scene, f.name, panel, Vector2(0.5f, 0.5f), Vector2(380, 64), Vector2(0, y));
        field->AddComponent<Image>();
        auto* input = field->AddComponent<InputField>();
        // Copied because the listener runs long after `fields`, a local array, is gone; capturing
        // `f` by reference would dangle.
        auto handler = f.handler;
        input->onEndEdit.AddListener(
            [helper, handler](const std::string& text) { (helper->*handler)(text); });
        y -= 80.0f;
    }
    GameObject* next = UiObject(scene, "CaptureCursorNextButton", panel, Vector2(0.5f, 0.5f),
                                Vector2(380, 64), Vector2(0, y));
    next->AddComponent<Image>();
    next->AddComponent<Button>()->onClick.AddListener([helper] {
        // Steps round the list: with two pictures 0 goes to 1 and 1 back to 0. An empty list gives
        // -1, which also avoids a remainder by zero.
        const int count = static_cast<int>(helper->Cursors.size());
        helper->CursorIndexChanged(count == 0 ? -1 : (helper->CursorIndex + 1) % count);
    });
    return helper;
}
