#pragma once
// The root of a screen-space UI tree.
//
// A root canvas (no canvas above it) lays its tree out in canvas units: its rectangle is the
// screen divided by scaleFactor(), so a reference-resolution design (1080 x 1920 portrait) fits
// any window. With the default screenMatchMode Expand the scale is the smaller of width/refWidth
// and height/refHeight, so the whole reference rectangle is always on screen and the spare room
// goes to the stretched sides; MatchWidthOrHeight blends width (0) and height (1) matching
// logarithmically by matchWidthOrHeight; Shrink takes the larger ratio.
// With turnWithScreen the reference turns with the screen (1920 x 1080 on a screen wider than tall),
// so a phone held sideways keeps the sizes of its upright layout, and objects with a LandscapePose
// take their second layout.
// The canvas places its own transform so that world space below it is screen pixels (origin
// bottom-left); its parents, if any, are expected to have the identity pose.
// When the screen size changes, the canvas re-lays its tree out on its next Update (or when a
// layout is read) keeping every anchored position, as an editor layout does.
//
// Draw order: root canvases by sortingOrder (equal orders in scene order), then each canvas's
// tree depth first; what is drawn later is on top and receives taps first. A canvas inside
// another canvas is a plain part of the outer tree (its sortingOrder is not used).
// Both render modes are laid out in screen pixels and drawn over the 3D view; worldCamera is
// kept for tools that want to know which camera the canvas is meant for.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Vector2.h"

namespace orbit {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;    // higher draws on top
    Ref<Camera> worldCamera; // see above
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f; // 0 width ... 1 height (MatchWidthOrHeight)
    bool turnWithScreen = true;      // see above

    // Screen pixels per canvas unit for the present screen.
    float scaleFactor() const;
    // The root rectangle's size in canvas units (screen size / scaleFactor).
    Vector2 canvasSize() const;
    // The reference resolution as used for a screen of this size.
    Vector2 ReferenceFor(const Vector2& screenSize) const {
        return TurnedReference(screenSize, referenceResolution, turnWithScreen);
    }
    static Vector2 TurnedReference(const Vector2& screenSize, const Vector2& reference, bool turn);
    // Screen pixels per unit of a root canvas with the default settings (the game's screens: Expand,
    // turning with the screen).
    static float DefaultScaleFactor(const Vector2& screenSize);
    // The screen of the present layout is wider than tall (and the reference turns with it).
    bool wide() const { return _wide; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform();

    // Brings the root pose and the tree up to the present screen; cheap when nothing changed.
    // Called every frame: with the same screen and settings as the last full look the answer is the
    // same, so only that is compared here, and the walk up the tree and the logarithms are skipped.
    void Refresh() {
        if (!_laidOut || !(Now() == _seen)) RefreshLayout();
    }

    static float ComputeScaleFactor(const Vector2& screenSize, const Vector2& reference, ScreenMatchMode mode,
                                    float match);

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    // What the scale and the layout depend on, as of the last full Refresh.
    struct Inputs {
        int width = 0, height = 0;
        Vector2 reference;
        ScreenMatchMode mode = ScreenMatchMode::Expand;
        float match = 0.0f;
        bool turn = true;
        bool operator==(const Inputs&) const = default;
    };

    Inputs Now() const {
        return {Screen::width(), Screen::height(),   referenceResolution,
                screenMatchMode, matchWidthOrHeight, turnWithScreen};
    }
    void RefreshLayout();
    void TurnPoses();

    Inputs _seen;
    bool _laidOut = false;
    Vector2 _layoutScreen;
    float _layoutScale = 0.0f;
    bool _wide = false;
};

} // namespace orbit
