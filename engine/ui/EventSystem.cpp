/*
 * Finds what lies under a screen point and turns presses into focus changes and clicks. Hit tests
 * build the draw-order list afresh, refreshing the canvases on the way, and search it from the
 * back. Tap and ProcessPointer ask RouteFocus first and look for a button only when no input field
 * took the point. ProcessPointer remembers the pressed button between frames through Pressed(),
 * which Button reads for its tint, so it has to run every frame to see both the press and the
 * release.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace orbit {

namespace {
Scene* Resolve(Scene* scene) {
    return scene ? scene : Scene::Current();
}

struct PressedHolder {
    Ref<Button> button;
};
Ref<Button>& Pressed() {
    return World::Get<PressedHolder>().button;
}

InputField* FieldAt(const Vector2& screenPoint, Scene* scene) {
    Graphic* top = EventSystem::Raycast(screenPoint, scene);
    if (!top) return nullptr;
    InputField* field = top->gameObject().GetComponentInParent<InputField>();
    // An unusable field yields null, so RouteFocus treats the tap as landing elsewhere and drops
    // the current focus.
    return field && field->isActiveAndEnabled() && field->interactable ? field : nullptr;
}

// Moves focus to the field under the point, or drops it when the tap is elsewhere. Returns
// whether the tap went to a field.
bool RouteFocus(const Vector2& screenPoint, Scene* scene) {
    if (InputField* field = FieldAt(screenPoint, scene)) {
        field->Focus();
        return true;
    }
    if (InputField* current = InputField::focused()) current->Unfocus();
    return false;
}
} // namespace

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder(Scene* scene) {
    std::vector<Canvas*> out;
    scene = Resolve(scene);
    if (!scene) return out;
    for (Canvas* c : scene->FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order they were found in: A
    // 1, B 0, C 1 becomes B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder(Scene* scene) {
    std::vector<Graphic*> out;
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        // Laid out before the graphics are collected, so a hit test right after a screen change
        // uses the new rectangles.
        canvas->Refresh();
        for (Graphic* g : canvas->gameObject().GetComponentsInChildren<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    }
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPoint, Scene* scene) {
    std::vector<Graphic*> drawn = GraphicsInDrawOrder(scene);
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->IsRaycastHit(screenPoint)) hits.push_back(*it);
    return hits;
}

Graphic* EventSystem::Raycast(const Vector2& screenPoint, Scene* scene) {
    std::vector<Graphic*> drawn = GraphicsInDrawOrder(scene);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->IsRaycastHit(screenPoint)) return *it;
    return nullptr;
}

Button* EventSystem::FindButtonAt(const Vector2& screenPoint, Scene* scene) {
    Graphic* top = Raycast(screenPoint, scene);
    if (!top) return nullptr;
    // The tap goes to the nearest running button on or above the hit graphic.
    for (const Transform* t = &top->transform(); t; t = t->parent()) {
        for (Button* b : t->gameObject().GetComponents<Button>()) {
            // A disabled component is skipped and the walk goes on, but the first enabled button
            // decides: if it can't be clicked the result is null, even with a clickable button
            // further up.
            if (!b->enabled()) continue;
            return b->CanBeClicked() ? b : nullptr;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(Scene* scene) {
    return Raycast(Input::mousePosition(), scene) != nullptr;
}

// At a scale of 0.5, screen point (270, 480) is canvas point (540, 960).
Vector2 EventSystem::ScreenToCanvas(const Canvas& canvas, const Vector2& screenPoint) {
    return screenPoint / canvas.scaleFactor();
}

Vector2 EventSystem::CanvasToScreen(const Canvas& canvas, const Vector2& canvasPoint) {
    return canvasPoint * canvas.scaleFactor();
}

ButtonLookup EventSystem::FindButtonByName(Scene& scene, const std::string& name) {
    ButtonLookup best;
    if (!scene.FindIncludingInactive(name)) return best; // NotFound
    // The object exists, so from here the fallback is NoButton, whose rank of 0 is beaten by a
    // button in any state.
    best.status = ButtonLookupStatus::NoButton;
    auto rank = [](ButtonLookupStatus s) {
        switch (s) {
        case ButtonLookupStatus::Found:
            return 4;
        case ButtonLookupStatus::NotReceivingTaps:
            return 3;
        case ButtonLookupStatus::NotInteractable:
            return 2;
        case ButtonLookupStatus::Inactive:
            return 1;
        default:
            return 0;
        }
    };
    for (Button* b : scene.FindObjectsOfType<Button>(true)) {
        if (b->isPendingDestroy() || b->gameObject().isPendingDestroy() || b->gameObject().name() != name)
            continue;
        ButtonLookupStatus s;
        // The first failing test names the status, so an inactive button that is also locked
        // reports Inactive. Found says nothing about position: no raycast is made, so a covered
        // button still counts.
        if (!b->isActiveAndEnabled()) {
            s = ButtonLookupStatus::Inactive;
        } else if (!b->IsInteractable()) {
            s = ButtonLookupStatus::NotInteractable;
        } else if (!CanvasGroup::BlocksRaycasts(b->gameObject())) {
            s = ButtonLookupStatus::NotReceivingTaps;
        } else {
            s = ButtonLookupStatus::Found;
        }
        // Strictly greater, so the first button of equal rank stays.
        if (rank(s) > rank(best.status)) best = {b, s};
        if (s == ButtonLookupStatus::Found) break;
    }
    return best;
}

const char* EventSystem::Describe(ButtonLookupStatus status) {
    switch (status) {
    case ButtonLookupStatus::Found:
        return "clickable";
    case ButtonLookupStatus::NotFound:
        return "no object with this name";
    case ButtonLookupStatus::NoButton:
        return "the object has no button";
    case ButtonLookupStatus::Inactive:
        return "the button is inactive";
    case ButtonLookupStatus::NotInteractable:
        return "the button is not interactable";
    case ButtonLookupStatus::NotReceivingTaps:
        return "the button is under a canvas group that lets taps through";
    }
    return "unknown";
}

Button* EventSystem::Tap(const Vector2& screenPoint, Scene* scene) {
    if (RouteFocus(screenPoint, scene)) return nullptr;
    Button* b = FindButtonAt(screenPoint, scene);
    return b && b->Click() ? b : nullptr;
}

void EventSystem::ProcessPointer(Scene* scene) {
    Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // A press on a field stores an empty Ref, so its release clicks nothing.
        Pressed() = RouteFocus(p, scene) ? Ref<Button>() : Ref<Button>(FindButtonAt(p, scene));
    }
    if (Input::GetMouseButtonUp(0)) {
        Button* pressed = Pressed().Get();
        // Cleared before Click, so listeners that ask PressedButton get null.
        Pressed().Reset();
        // Only the two ends count: sliding off and back before the release still clicks. Press and
        // release are both handled in one call, so a tap within a single frame clicks too.
        if (pressed && FindButtonAt(p, scene) == pressed) pressed->Click();
    }
}

Button* EventSystem::PressedButton() {
    return Pressed().Get();
}

} // namespace orbit
