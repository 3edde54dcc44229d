/*
 * Measures the present window and writes it as one JSON object: ball systems, labels and controls.
 * Systems are projected through the main camera from world shapes, while labels and controls start
 * from UI rectangles that are already in screen pixels. Both kinds end in a Box, which has y
 * pointing down, whereas the camera and the UI count y upwards. Labels rebuilds what lies behind a
 * text by replaying the graphics drawn before it, so it depends on the order EventSystem returns.
 * Nothing is kept between calls.
 */
#include "app/core/ViewPrinter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/core/TextFit.h"
#include "app/core/UiLook.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallController.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/level/CameraFraming.h"

using namespace orbit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kOrbitSamples = 48; // points along a ball's circle about its hub

// A box in window pixels, origin top-left.
struct Box {
    // The box starts inside out, with its minimum above its maximum, so the first point added sets
    // all four sides. A box of a single point is therefore not empty.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool empty() const { return x0 > x1; }
    Json ToJson() const {
        // Rounds to a tenth in double: a rounded float would be widened on its way into the JSON
        // and print a long tail of digits.
        auto r = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
        return empty() ? Json::array({0, 0, 0, 0}) : Json::array({r(x0), r(y0), r(x1), r(y1)});
    }
};

void AddPoint(Box& box, const Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // A point with no depth in front of the camera has no usable place in the window, and
    // projecting it would stretch the box wrongly.
    if (screen.z <= 0.0f) return;
    box.Add(screen.x, static_cast<float>(Screen::height()) - screen.y);
}

// The eight corners of a shape's box, grown by `grow` about its centre.
void AddShape(Box& box, const Camera& camera, const MeshRenderer& mesh, float grow) {
    const Transform& t = mesh.gameObject().transform();
    const Vector3 h = PrimitiveHalfExtents(mesh.shape) * grow;
    // Each bit of the corner number picks the sign on one axis: corner 5 (binary 101) is +x, -y,
    // +z. Transforming all eight keeps the box right for a rotated shape.
    for (int corner = 0; corner < 8; ++corner)
        AddPoint(
            box, camera,
            t.TransformPoint({corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z}));
}

bool UnderRing(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<BallCircle>()) return true;
    return false;
}

// A ball's sphere swept about its hub's spin axis.
void AddOrbit(Box& box, const Camera& camera, const Transform& hub, const Vector3& spinAxis,
              const GameObject& look) {
    const Vector3 centre = hub.position();
    // The ball's present offset from the hub is turned right round the axis, so the result covers
    // the whole circle wherever the ball is now. With 48 samples the steps are 7.5 degrees, and
    // between two of them the true circle bulges out by only about 0.2 % of its radius.
    const Vector3 offset = look.transform().position() - centre;
    const float radius = look.transform().lossyScale().x * 0.5f;
    for (int i = 0; i < kOrbitSamples; ++i) {
        const Vector3 p =
            centre + Quaternion::AngleAxis(360.0f * static_cast<float>(i) / kOrbitSamples, spinAxis) * offset;
        // Moving along the camera's own right and up axes reaches the sphere's edge as seen on
        // screen, whichever way the ball itself is turned.
        for (const Vector3& d : {camera.transform().right(), camera.transform().up()}) {
            AddPoint(box, camera, p + d * radius);
            AddPoint(box, camera, p - d * radius);
        }
    }
}

float BallDiameter(const Camera& camera, const GameObject& look) {
    const Vector3 centre = look.transform().position();
    const float radius = look.transform().lossyScale().x * 0.5f;
    const Vector3 a = camera.WorldToScreenPoint(centre - camera.transform().right() * radius);
    const Vector3 b = camera.WorldToScreenPoint(centre + camera.transform().right() * radius);
    return std::hypot(b.x - a.x, b.y - a.y);
}

Json System(const BallSystem& system, const Camera& camera) {
    Box box;
    float smallest = 0.0f;
    // Passing true brings in inactive children as well; without it the rings that are still hidden
    // would be lost before the test below.
    for (MeshRenderer* mesh : system.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const bool ring = UnderRing(mesh->gameObject());
        // Every ring look counts, shown or not yet; other shapes while they are drawn.
        if (!ring && !mesh->gameObject().activeInHierarchy()) continue;
        AddShape(box, camera, *mesh, ring ? CameraFraming::kReactionSwing : 1.0f);
    }
    if (system.ballAdder && system.ballMover) {
        const Transform& hub = system.ballMover->transform();
        // The mover's vector is in the hub's local space, while the offsets that AddOrbit turns
        // are in world space.
        const Vector3 axis = hub.TransformDirection(system.ballMover->rotateVector).Normalized();
        for (BallController* slot : system.ballAdder->ballList()) {
            GameObject* look = slot && slot->IsBallEnabled() ? slot->GetCurrentBall() : nullptr;
            if (!look || !look->activeInHierarchy()) continue;
            AddOrbit(box, camera, hub, axis, *look);
            const float d = BallDiameter(camera, *look);
            // Zero means that no ball has been measured yet, so the first diameter must replace it
            // rather than be compared with it.
            smallest = smallest == 0.0f ? d : std::min(smallest, d);
        }
    }
    Json out;
    out["box"] = box.ToJson();
    out["ball"] = std::round(static_cast<double>(smallest) * 10.0) / 10.0;
    return out;
}

// A rectangle of screen pixels (y up) as a box of window pixels (y down).
Box WindowBox(const Rect& r) {
    const float h = static_cast<float>(Screen::height());
    Box box;
    // Flipping y swaps the edges: in a window 1000 high, a rectangle from y 100 to 300 becomes a
    // box from 700 to 900, its yMax giving the top.
    box.Add(r.xMin(), h - r.yMax());
    box.Add(r.xMax(), h - r.yMin());
    return box;
}

Rect ScreenRect(const Component& component) {
    const RectTransform* rt = component.gameObject().GetComponent<RectTransform>();
    return rt ? rt->GetWorldRect() : Rect();
}

// The button a label is the caption, name or price of: the nearest one above it, when the label is
// laid out on it (a hint hung from a button points at it from outside).
const Button* HoldingButton(const Text& text, const Rect& laidOut) {
    for (const Transform* t = &text.transform(); t; t = t->parent())
        if (const Button* button = t->gameObject().GetComponent<Button>())
            return ScreenRect(*button).Contains(laidOut.center()) ? button : nullptr;
    return nullptr;
}

// The sky's colour at a height of the window, as the renderer's gradient paints it.
Color Sky(const Camera* camera, float yFromBottom) {
    if (!camera) return Color::Black();
    // Clamped here because the lerp is not: a label centred above or below the window takes the
    // colour of the nearer edge.
    const float t = Mathf::Clamp01(yFromBottom / static_cast<float>(Screen::height()));
    return Color::LerpUnclamped(camera->backgroundBottom, camera->backgroundTop, t);
}

Json Labels(Scene& scene, const Camera* camera) {
    Json labels = Json::array();
    const std::vector<Graphic*> graphics = EventSystem::GraphicsInDrawOrder(&scene);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        auto* text = dynamic_cast<Text*>(graphics[i]);
        RectTransform* rt = graphics[i]->rectTransform();
        if (!text || !rt || text->text.empty()) continue;
        const Color ink = UiLook::DrawnColor(*text);
        if (ink.a <= 0.003f) continue;
        const Rect world = rt->GetWorldRect();
        const Vector2 centre = world.center();
        // What lies behind the centre: the sky, then every plate drawn before the text.
        Color behind = Sky(camera, centre.y);
        // Only graphics earlier in the draw order can lie behind the text. They are laid on from
        // back to front, so a translucent plate mixes with what the earlier ones left, and an
        // image without a plate face changes nothing.
        for (std::size_t j = 0; j < i; ++j) {
            auto* image = dynamic_cast<Image*>(graphics[j]);
            if (!image || !image->rectTransform() || !image->rectTransform()->GetWorldRect().Contains(centre))
                continue;
            if (auto face =
                    UiLook::PlateFace(image->sprite, UiLook::DrawnColor(*image), image->preserveAspect))
                behind = UiLook::Over(*face, behind);
        }
        // An outlined text reads against its own ring, whatever lies further out.
        if (text->outline.a > 0.003f)
            behind = UiLook::Over(text->outline.WithAlpha(text->outline.a * ink.a), behind);
        const Rect own = rt->rect();
        Canvas* canvas = rt->rootCanvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The ratio of the world height to the rectangle's own height takes in scaling on the
        // parents too: 40 units shown over 60 pixels give 1.5, so font size 20 becomes 30 pixels.
        // The canvas factor serves only when the rectangle has no height to divide by.
        if (own.height > 0.0f) scale = world.height / own.height;
        float px = static_cast<float>(text->fontSize) * scale;
        Rect drawn = world;
        // Without a loaded font the label keeps its whole rectangle and its unfitted size.
        if (const FontMetrics& font = FontMetrics::Shared(); font.loaded()) {
            const FittedText fitted = FitText(font, *text, world, px);
            px = fitted.px;
            drawn = fitted.box;
        }
        Json label;
        label["name"] = text->gameObject().name();
        label["box"] = WindowBox(drawn).ToJson();
        label["px"] = std::round(static_cast<double>(px) * 10.0) / 10.0;
        // The ink is laid over the background first because Contrast ignores alpha; a
        // half-transparent text would otherwise score as if it were solid.
        label["contrast"] =
            std::round(static_cast<double>(UiLook::Contrast(UiLook::Over(ink, behind), behind)) * 100.0) /
            100.0;
        // Tested with the laid-out rectangle, not the fitted box, so wrapping or shrinking the
        // text cannot change which button it belongs to.
        if (const Button* button = HoldingButton(*text, world))
            label["button"] = WindowBox(ScreenRect(*button)).ToJson();
        labels.push_back(label);
    }
    return labels;
}

// Every control a tap can click, by the graphic a tap hits it through.
Json Controls(Scene& scene) {
    Json controls = Json::array();
    for (Graphic* graphic : EventSystem::GraphicsInDrawOrder(&scene)) {
        // The button must be on the graphic's own object, so a caption on a child object does not
        // list the same control twice.
        const Button* button = graphic->GetComponent<Button>();
        if (!button || !button->CanBeClicked() || !graphic->raycastTarget || !graphic->rectTransform() ||
            !CanvasGroup::BlocksRaycasts(graphic->gameObject()))
            continue;
        Json control;
        control["name"] = graphic->gameObject().name();
        control["box"] = WindowBox(graphic->rectTransform()->GetWorldRect()).ToJson();
        controls.push_back(control);
    }
    return controls;
}

} // namespace

std::string ViewPrinter::View(Scene& scene) {
    Json view;
    view["width"] = Screen::width();
    view["height"] = Screen::height();
    Json systems = Json::array();
    Camera* camera = Camera::main();
    // Without a controller or a camera the list of systems stays an empty array, while labels and
    // controls are still measured.
    if (BallSystemController* controller = BallSystemController::Instance(); controller && camera)
        for (BallSystem* system : controller->ballSystems())
            if (system && system->gameObject().activeInHierarchy())
                systems.push_back(System(*system, *camera));
    view["systems"] = systems;
    view["labels"] = Labels(scene, camera);
    view["controls"] = Controls(scene);
    return view.dump();
}
