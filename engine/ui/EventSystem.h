#pragma once
// Pointer hits against the screen-space UI and the routing of taps to buttons and input fields.
//
// A raycast finds the graphics under a screen point in front-to-back order (the reverse of the
// draw order documented in Canvas.h). Graphics that are not running, not raycast targets, or
// under a canvas group that does not block raycasts are passed through. The top-most hit takes
// the tap: the first Button on it or above it is clicked when it can be clicked; a hit that has
// no clickable button (a panel, a label, a disabled button) swallows the tap, as on a phone.
//
// Every operation takes the scene to search; null means Scene::Current().
#include <string>
#include <vector>

#include "engine/Vector2.h"

namespace orbit {

class Button;
class Canvas;
class GameObject;
class Graphic;
class InputField;
class Scene;

enum class ButtonLookupStatus {
    Found,           // active, enabled and interactable: Click() will run its listeners
    NotFound,        // no object of that name
    NoButton,        // objects of that name exist, none has a Button
    Inactive,        // the button's object is inactive in the hierarchy, or the component disabled
    NotInteractable, // active but its interactable flag or a canvas group above says no
    NotReceivingTaps // interactable but under a canvas group that lets taps pass through
};

struct ButtonLookup {
    Button* button = nullptr; // set for every status except NotFound and NoButton
    ButtonLookupStatus status = ButtonLookupStatus::NotFound;
    bool ok() const { return status == ButtonLookupStatus::Found; }
};

class EventSystem {
public:
    // Root canvases that are running, in draw order.
    static std::vector<Canvas*> CanvasesInDrawOrder(Scene* scene = nullptr);
    // Running graphics in draw order (for the renderer and the raycast).
    static std::vector<Graphic*> GraphicsInDrawOrder(Scene* scene = nullptr);

    // Every graphic hit at the point, top-most first.
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint, Scene* scene = nullptr);
    // The top-most hit, or null.
    static Graphic* Raycast(const Vector2& screenPoint, Scene* scene = nullptr);
    // The button that a tap at the point would click, or null (see above).
    static Button* FindButtonAt(const Vector2& screenPoint, Scene* scene = nullptr);
    // Whether the present pointer position (Input::mousePosition) is over any raycast target.
    static bool IsPointerOverUI(Scene* scene = nullptr);

    // Screen pixels <-> the canvas's units (origin at the canvas's bottom-left corner).
    static Vector2 ScreenToCanvas(const Canvas& canvas, const Vector2& screenPoint);
    static Vector2 CanvasToScreen(const Canvas& canvas, const Vector2& canvasPoint);

    // The button for a headless tap by object name: prefers an object that can be clicked, then
    // an active one, then any; status says why a found button cannot be clicked.
    static ButtonLookup FindButtonByName(Scene& scene, const std::string& name);
    static const char* Describe(ButtonLookupStatus status);

    // What a tap does at a point: focuses an input field there (unfocusing any other), or
    // clicks the button there. Returns the clicked button, or null.
    static Button* Tap(const Vector2& screenPoint, Scene* scene = nullptr);
    // For the window, once per frame after Input::BeginFrame: a button is clicked when the
    // pointer is pressed and released over the same clickable button.
    static void ProcessPointer(Scene* scene = nullptr);
    // The button the pointer went down on while it is still held, or null.
    static Button* PressedButton();
};

} // namespace orbit
