// The renderer on a real GL context (Mesa's software rasteriser under Xvfb): small scenes whose
// picture is known, checked pixel by pixel where the layout says things must be.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/AdvertOverlay.h"
#include "app/window/FrameRenderer.h"
#include "app/window/VirtualDisplay.h"
#include "content/services/LocalPublisherServices.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PublisherServices.h"
#include "support/FreshEngineWorld.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace orbit;
using orbit::window::FrameRenderer;

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    Picture(std::vector<unsigned char> pixels, int w, int h) : _p(std::move(pixels)), _w(w), _h(h) {}
    // (x, y) in pixels from the bottom-left corner, as the game's screen space.
    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(_h - 1 - y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4;
        return {_p[i], _p[i + 1], _p[i + 2]};
    }
    // Pixels of the rectangle that differ from `c` by more than `tolerance` in some channel.
    int CountDifferent(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(x, y);
                if (std::abs(p.r - c.r) > tolerance || std::abs(p.g - c.g) > tolerance ||
                    std::abs(p.b - c.b) > tolerance)
                    ++n;
            }
        return n;
    }
    // The largest difference of one channel over the whole picture.
    int MaxDifference(const Picture& o) const {
        int d = 0;
        for (size_t i = 0; i < _p.size(); ++i)
            if (i % 4 != 3) d = std::max(d, std::abs(_p[i] - o._p[i]));
        return d;
    }
    void Save(const std::string& name) const {
        std::string path = std::string(ORBIT_BINARY_DIR) + "/window-shots/" + name;
        stbi_write_png(path.c_str(), _w, _h, 4, _p.data(), _w * 4);
    }

private:
    std::vector<unsigned char> _p;
    int _w, _h;
};

Rgb To8(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class FrameRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        if (!orbit::testing::VirtualDisplay::Ensure(why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return;
        }
        std::string dir = std::string(ORBIT_BINARY_DIR) + "/window-shots";
        std::system(("mkdir -p '" + dir + "'").c_str());
        window = orbit::testing::VirtualDisplay::OpenHiddenWindow(kWidth, kHeight);
        if (!window) return;
        renderer = std::make_unique<FrameRenderer>();
        if (!renderer->Init()) renderer.reset();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
        window = nullptr;
    }

    void SetUp() override {
        if (!renderer)
            FAIL() << "no GL 3.3 context on the virtual display (Xvfb and Mesa: scripts/install-deps.sh)";
        Screen::SetSize(kWidth, kHeight);
        scene = std::make_unique<Scene>();
    }

    Camera& AddCamera(Color top, Color bottom) {
        GameObject* go = scene->CreateGameObject("Main Camera");
        go->transform().SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->backgroundTop = top;
        camera->backgroundBottom = bottom;
        return *camera;
    }
    GameObject& AddCanvas() {
        GameObject* go = scene->CreateGameObject("Canvas");
        go->AddComponent<Canvas>();
        return *go;
    }
    // A widget laid out in reference units: anchors at a point, size, position of the centre.
    GameObject& AddWidget(GameObject& parent, const char* name, Vector2 anchor, Vector2 size,
                          Vector2 position) {
        GameObject* go = scene->CreateGameObject(name, &parent);
        RectTransform& rt = RectTransform::Of(*go);
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return *go;
    }
    Image& AddImage(GameObject& go, const char* sprite, Color c) {
        auto* image = go.AddComponent<Image>();
        image->sprite = sprite;
        image->color = c;
        return *image;
    }

    Picture Render() {
        scene->Tick(1.0 / 60.0);
        renderer->Begin(kWidth, kHeight, Rect(0, 0, kWidth, kHeight), scene.get());
        renderer->Finish();
        return Picture(renderer->ReadPixels(), kWidth, kHeight);
    }

    static inline GLFWwindow* window = nullptr;
    static inline std::unique_ptr<FrameRenderer> renderer;
    FreshEngineWorld world;
    std::unique_ptr<Scene> scene;
};

TEST_F(FrameRendererTest, SkyIsTheCameraGradient) {
    const Color top = Color::Hex(0x2a4d8f), bottom = Color::Hex(0xf3c27a);
    AddCamera(top, bottom);
    Picture p = Render();
    p.Save("sky.png");
    EXPECT_TRUE(Near(To8(top), p.At(kWidth / 2, kHeight - 1), 3));
    EXPECT_TRUE(Near(To8(bottom), p.At(kWidth / 2, 0), 3));
    Rgb mid = p.At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(To8(Color::LerpUnclamped(top, bottom, 0.5f)), mid, 4));
}

TEST_F(FrameRendererTest, WithoutCameraTheDefaultSkyStillFillsTheArea) {
    Picture p = Render();
    EXPECT_EQ(0, p.CountDifferent(0, kHeight - 10, kWidth, kHeight, To8(Camera().backgroundTop), 6));
}

TEST_F(FrameRendererTest, LitSphereSitsAtTheCentreInItsColourAndShaded) {
    const Color sky = Color::Hex(0x101010);
    AddCamera(sky, sky);
    GameObject* ball = scene->CreateGameObject("Ball");
    ball->transform().SetLocalScale({3, 3, 3});
    auto* mesh = ball->AddComponent<MeshRenderer>();
    mesh->shape = PrimitiveShape::Sphere;
    mesh->color = Color(0.9f, 0.2f, 0.2f);
    Picture p = Render();
    p.Save("sphere.png");
    Rgb centre = p.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_GT(centre.r, centre.g * 2);
    // The sphere (diameter 3 at distance 10, 60 degree view) spans about 28 % of the height.
    EXPECT_TRUE(Near(To8(sky), p.At(kWidth / 2, kHeight / 2 + 170), 3));
    EXPECT_FALSE(Near(To8(sky), p.At(kWidth / 2, kHeight / 2 + 110), 3));
    // Lit from above: the upper half is brighter than the lower.
    EXPECT_GT(p.At(kWidth / 2, kHeight / 2 + 60).r, p.At(kWidth / 2, kHeight / 2 - 100).r);
}

// However small or large a ball is drawn, its outline stays round: the mesh's facets stray at most
// half a pixel inside the true silhouette.
TEST_F(FrameRendererTest, SpheresKeepARoundOutlineAtEverySize) {
    const Color sky = Color::Hex(0x000000);
    for (float scale : {0.4f, 1.2f, 3.0f}) {
        SCOPED_TRACE(scale);
        scene = std::make_unique<Scene>();
        Camera& camera = AddCamera(sky, sky);
        GameObject* ball = scene->CreateGameObject("Ball");
        ball->transform().SetLocalScale({scale, scale, scale});
        auto* mesh = ball->AddComponent<MeshRenderer>();
        mesh->shape = PrimitiveShape::Sphere;
        mesh->color = Color(0.9f, 0.9f, 0.9f);
        Picture p = Render();
        // The silhouette of a sphere straight ahead: the circle its tangent cone cuts.
        const float focal = kHeight / (2.0f * std::tan(camera.fieldOfView * 3.14159265f / 360.0f));
        const float r = 0.5f * scale, radius = focal * r / std::sqrt(100.0f - r * r);
        int holes = 0, spills = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float d = std::hypot(x + 0.5f - kWidth / 2.0f, y + 0.5f - kHeight / 2.0f);
                const bool isSky = Near(p.At(x, y), To8(sky), 2);
                holes += d < radius - 1.0f && isSky;
                spills += d > radius + 1.0f && !isSky;
            }
        EXPECT_EQ(holes, 0) << "radius " << radius;
        EXPECT_EQ(spills, 0) << "radius " << radius;
    }
}

// A sphere scaled unevenly is an ellipsoid on screen, not the round ball of its largest axis.
TEST_F(FrameRendererTest, AStretchedSphereKeepsItsShape) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject* ball = scene->CreateGameObject("Ball");
    ball->transform().SetLocalScale({3, 1, 1});
    auto* mesh = ball->AddComponent<MeshRenderer>();
    mesh->shape = PrimitiveShape::Sphere;
    mesh->color = Color(0.9f, 0.9f, 0.9f);
    Picture p = Render();
    // 1.5 units wide and 0.5 high at distance 10: about 125 and 42 px from the centre.
    EXPECT_FALSE(Near(p.At(kWidth / 2 + 110, kHeight / 2), To8(sky), 2));
    EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2 + 60), To8(sky), 2));
}

TEST_F(FrameRendererTest, EveryPrimitiveDrawsSomething) {
    const PrimitiveShape shapes[] = {PrimitiveShape::Sphere,  PrimitiveShape::Cube,  PrimitiveShape::Cylinder,
                                     PrimitiveShape::Capsule, PrimitiveShape::Torus, PrimitiveShape::Plane,
                                     PrimitiveShape::Quad};
    const Color sky = Color::Hex(0x000000);
    for (PrimitiveShape shape : shapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        scene = std::make_unique<Scene>();
        AddCamera(sky, sky);
        GameObject* go = scene->CreateGameObject("Shape");
        go->transform().SetLocalScale({2, 2, 2});
        // Tilted so flat shapes face the camera partly.
        go->transform().SetLocalEulerAngles({-60, 20, 0});
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->shape = shape;
        mesh->color = Color(0.2f, 0.8f, 0.3f);
        Picture p = Render();
        EXPECT_GT(p.CountDifferent(kWidth / 2 - 100, kHeight / 2 - 100, kWidth / 2 + 100, kHeight / 2 + 100,
                                   To8(sky), 10),
                  500);
    }
}

TEST_F(FrameRendererTest, ImagesLandWhereTheirRectTransformsPutThem) {
    const Color sky = Color::Hex(0xffffff);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    // Reference 1080 x 1920 on a 540 x 960 screen: half size. A plain red square, bottom-left quarter.
    AddImage(AddWidget(canvas, "Red", {0.25f, 0.25f}, {200, 200}, {0, 0}), "", Color(1, 0, 0));
    // A rounded blue button, top centre.
    AddImage(AddWidget(canvas, "Blue", {0.5f, 1.0f}, {600, 200}, {0, -200}), "button_round", Color(0, 0, 1));
    Picture p = Render();
    p.Save("layout.png");
    EXPECT_TRUE(Near({255, 0, 0}, p.At(135, 240), 2));
    EXPECT_TRUE(Near({255, 0, 0}, p.At(135 - 45, 240 + 45), 2));
    EXPECT_TRUE(Near({255, 255, 255}, p.At(135 - 60, 240), 2));
    // Button: 300 x 100 px centred at (270, 860).
    Rgb face = p.At(270, 880);
    EXPECT_GT(face.b, 200);
    EXPECT_LT(face.r, 80);
    EXPECT_TRUE(Near({255, 255, 255}, p.At(270 - 170, 860), 8));
    // Rounded: the very corner of the rectangle stays background.
    EXPECT_TRUE(Near({255, 255, 255}, p.At(270 - 149, 860 + 49), 30));
}

TEST_F(FrameRendererTest, HorizontalFillDrawsOnlyItsShare) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    Image& bar = AddImage(AddWidget(canvas, "Bar", {0.5f, 0.5f}, {800, 100}, {0, 0}), "", Color(0, 1, 0));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.25f);
    Picture p = Render();
    // 400 px wide from x = 70: the first 100 px green, the rest black.
    EXPECT_TRUE(Near({0, 255, 0}, p.At(70 + 50, 480), 2));
    EXPECT_TRUE(Near({0, 0, 0}, p.At(70 + 150, 480), 2));
    bar.fillOrigin = 1;
    Picture q = Render();
    EXPECT_TRUE(Near({0, 0, 0}, q.At(70 + 50, 480), 2));
    EXPECT_TRUE(Near({0, 255, 0}, q.At(470 - 50, 480), 2));
}

TEST_F(FrameRendererTest, TextIsDrawnInsideItsRectangleInItsColour) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    GameObject& label = AddWidget(canvas, "Price", {0.5f, 0.5f}, {600, 120}, {0, 0});
    auto* text = label.AddComponent<Text>();
    text->text = "$1,250";
    text->fontSize = 80;
    text->color = Color(1, 0.85f, 0);
    Picture p = Render();
    p.Save("text.png");
    // Inside the label's box (300 x 60 px at the centre) there is yellow ink; outside none.
    int ink = p.CountDifferent(120, 450, 420, 510, {0, 0, 0}, 40);
    EXPECT_GT(ink, 400);
    EXPECT_EQ(0, p.CountDifferent(0, 560, kWidth, 700, {0, 0, 0}, 10));
    bool yellow = false;
    for (int x = 150; x < 400 && !yellow; ++x)
        for (int y = 455; y < 505 && !yellow; ++y)
            yellow = Near({255, 217, 0}, p.At(x, y), 12);
    EXPECT_TRUE(yellow);
}

TEST_F(FrameRendererTest, ButtonThatCannotBePressedLooksGreyed) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    GameObject& on = AddWidget(canvas, "On", {0.5f, 0.75f}, {500, 200}, {0, 0});
    AddImage(on, "", Color(0.1f, 0.8f, 0.2f));
    on.AddComponent<Button>();
    GameObject& off = AddWidget(canvas, "Off", {0.5f, 0.25f}, {500, 200}, {0, 0});
    AddImage(off, "", Color(0.1f, 0.8f, 0.2f));
    off.AddComponent<Button>()->interactable = false;
    Picture p = Render();
    Rgb a = p.At(270, 720), b = p.At(270, 240);
    EXPECT_TRUE(Near(To8(Color(0.1f, 0.8f, 0.2f)), a, 3));
    // Less colourful and darker.
    EXPECT_LT(b.g - b.r, (a.g - a.r) / 2);
    EXPECT_LT(b.g, a.g);
}

TEST_F(FrameRendererTest, LaterSiblingsDrawOnTop) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    AddImage(AddWidget(canvas, "Under", {0.5f, 0.5f}, {400, 400}, {0, 0}), "", Color(1, 0, 0));
    AddImage(AddWidget(canvas, "Over", {0.5f, 0.5f}, {200, 200}, {0, 0}), "", Color(0, 0, 1));
    Picture p = Render();
    EXPECT_TRUE(Near({0, 0, 255}, p.At(270, 480), 2));
    EXPECT_TRUE(Near({255, 0, 0}, p.At(270 + 75, 480), 2));
}

// UI that stays the same is drawn from a layer kept from an earlier frame. Whatever changes, the
// next frames show the new picture (as drawn without layers, up to the rounding of a layer's
// premultiplied colours), and an unchanged layer is drawn again without being redrawn.
TEST_F(FrameRendererTest, UiLayersShowEveryChangeFromTheNextFrameOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject& plate, Image& icon, Text& label)> change;
    };
    const Case cases[] = {
        {"text", [](GameObject&, Image&, Text& label) { label.text = "$1,251"; }},
        {"colour", [](GameObject& plate, Image&,
                      Text&) { plate.GetComponent<Image>()->color = Color(0.5f, 0.1f, 0.2f, 0.7f); }},
        {"moved",
         [](GameObject& plate, Image&, Text&) {
             RectTransform::Of(plate).SetAnchoredPosition({0, 6});
         }},
        {"hidden", [](GameObject&, Image& icon, Text&) { icon.gameObject().SetActive(false); }},
    };
    auto& painter = renderer->painter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = std::make_unique<Scene>();
        AddCamera(Color::Hex(0x2a4d8f), Color::Hex(0xf3c27a));
        GameObject& canvas = AddCanvas();
        GameObject& plate = AddWidget(canvas, "Plate", {0.5f, 0.5f}, {500, 300}, {0, 0});
        AddImage(plate, "panel", Color(0.1f, 0.1f, 0.2f, 0.7f));
        Image& icon = AddImage(AddWidget(plate, "Icon", {0.5f, 0.5f}, {120, 120}, {-150, 0}), "coin",
                               Color(1.0f, 0.8f, 0.2f));
        auto* label = AddWidget(plate, "Label", {0.5f, 0.5f}, {300, 120}, {60, 0}).AddComponent<Text>();
        label->text = "$1,250";
        label->fontSize = 70;
        label->color = Color::White();

        Picture before = Render();
        Render();
        Picture kept = Render(); // drawn from the layer of the frame before
        EXPECT_EQ(0, painter.layersBuilt());
        EXPECT_GT(painter.layersDrawn(), 0);
        EXPECT_LE(kept.MaxDifference(before), 2);

        c.change(plate, icon, *label);
        std::vector<Picture> after;
        for (int i = 0; i < 3; ++i)
            after.push_back(Render());
        EXPECT_EQ(0, painter.layersBuilt()); // the third frame after the change: unchanged again
        painter.SetLayersEnabled(false);
        Picture reference = Render();
        painter.SetLayersEnabled(true);
        EXPECT_GT(reference.MaxDifference(before), 40);
        for (const Picture& p : after)
            EXPECT_LE(p.MaxDifference(reference), 2);
    }
}

TEST_F(FrameRendererTest, InactiveWidgetsAreNotDrawn) {
    const Color sky = Color::Hex(0x000000);
    AddCamera(sky, sky);
    GameObject& canvas = AddCanvas();
    GameObject& popup = AddWidget(canvas, "PopUp", {0.5f, 0.5f}, {400, 400}, {0, 0});
    AddImage(popup, "panel", Color(1, 1, 1));
    popup.SetActive(false);
    Picture p = Render();
    EXPECT_EQ(0, p.CountDifferent(0, 0, kWidth, kHeight, {0, 0, 0}, 2));
}

} // namespace

// GL drivers keep allocations until the process ends; leak reports about them are noise here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// Draws straight through the painter: a cleared frame, the shapes, one flush.
Picture Paint(FrameRenderer& renderer, const std::function<void(orbit::window::Painter2D&)>& draw) {
    renderer.Begin(kWidth, kHeight, Rect(0, 0, kWidth, kHeight), nullptr);
    draw(renderer.painter());
    renderer.Finish();
    return Picture(renderer.ReadPixels(), kWidth, kHeight);
}

} // namespace

TEST_F(FrameRendererTest, BatchingKeepsWhatIsOnTopWhereShapesOverlap) {
    using orbit::window::FontFace;
    const Color red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0), white(1, 1, 1);
    Picture p = Paint(*renderer, [&](orbit::window::Painter2D& painter) {
        // Kinds alternate (flat, rounded, text, flat, rounded) in two separate places; within each
        // place every shape covers the one before.
        for (float x : {60.0f, 320.0f}) {
            painter.RoundedRect(Rect(x, 600, 160, 160), red, 0);
            painter.RoundedRect(Rect(x + 20, 620, 120, 120), blue, 30);
            painter.Text(FontFace::Bold, 60, "W", x + 80, 660, white, orbit::window::TextAlign::Center);
            painter.RoundedRect(Rect(x + 60, 600, 40, 40), green, 0);
            painter.RoundedRect(Rect(x + 40, 740, 80, 40), blue.WithAlpha(0.5f), 20);
        }
    });
    p.Save("batching.png");
    for (int x : {60, 320}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(To8(red), p.At(x + 5, 605), 2));            // only the first square
        EXPECT_TRUE(Near(To8(blue), p.At(x + 80, 730), 2));          // the rounded plate over it
        EXPECT_TRUE(Near(To8(green), p.At(x + 80, 630), 2));         // the later square over the plate
        EXPECT_TRUE(Near({128, 0, 127}, p.At(x + 45 + 20, 745), 3)); // half-blue over red, blended
        EXPECT_GT(p.CountDifferent(x + 50, 655, x + 110, 715, To8(blue), 40), 100); // the glyph on the plate
    }
    // The second place joins the first one's runs instead of repeating every change of kind.
    EXPECT_LT(renderer->painter().drawCalls(), 10);
}

TEST_F(FrameRendererTest, LargeRoundedShapesHaveSmoothEdgesAndASolidInside) {
    const Color c(0.2f, 0.6f, 0.9f);
    Picture p = Paint(*renderer, [&](orbit::window::Painter2D& painter) {
        painter.RoundedRect(Rect(100, 300, 340, 300), c, 60);
    });
    // Inside: exactly the colour everywhere, where the flat fill and the edge bands meet too.
    EXPECT_EQ(0, p.CountDifferent(120, 320, 420, 580, To8(c), 1));
    // The corner is cut round: its very tip shows the background, and the arc is anti-aliased.
    EXPECT_TRUE(Near(To8(FrameRenderer::kLetterbox), p.At(101, 301), 2));
    int partial = 0;
    for (int i = 0; i < 60; ++i) {
        Rgb q = p.At(100 + i, 300 + i); // from the corner towards the centre of its arc
        if (!Near(q, To8(c), 3) && !Near(q, To8(FrameRenderer::kLetterbox), 3)) ++partial;
    }
    EXPECT_GE(partial, 1);
}

// An outline rings every side of the text and a shadow falls straight below it, each in the one pass
// of its glyphs, and neither picks up a neighbour's ink from the font's texture.
TEST_F(FrameRendererTest, OutlinesRingTextAndShadowsFallBelowIt) {
    const Color sky = Color::White();
    AddCamera(sky, sky);
    struct Box {
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    };
    // Where the picture is not sky.
    auto inkBox = [&](const Picture& p) {
        Box b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!Near(p.At(x, y), {255, 255, 255}, 6)) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                }
        return b;
    };
    auto draw = [&](const std::function<void(orbit::window::Painter2D&)>& paint) {
        scene->Tick(1.0 / 60.0);
        renderer->Begin(kWidth, kHeight, Rect(0, 0, kWidth, kHeight), scene.get());
        paint(renderer->painter());
        renderer->Finish();
        return Picture(renderer->ReadPixels(), kWidth, kHeight);
    };
    using orbit::window::FontAtlas;
    using orbit::window::FontFace;
    for (float px : {14.0f, 40.0f, 130.0f}) {
        SCOPED_TRACE(px);
        const char* text = "H8i";
        const Color ink(0.2f, 0.2f, 0.9f);
        const Box plain = inkBox(draw([&](auto& p) { p.Text(FontFace::Bold, px, text, 100, 400, ink); }));
        ASSERT_GE(plain.x1, plain.x0);
        const int width = static_cast<int>(std::ceil(FontAtlas::OutlineWidth(px)));
        const Box ringed = inkBox(draw(
            [&](auto& p) { p.OutlinedText(FontFace::Bold, px, text, 100, 400, ink, Color(0, 0, 0, 1)); }));
        for (const auto& [grown, edge] : {std::pair{plain.x0 - ringed.x0, "left"},
                                          {ringed.x1 - plain.x1, "right"},
                                          {plain.y0 - ringed.y0, "bottom"},
                                          {ringed.y1 - plain.y1, "top"}}) {
            EXPECT_GE(grown, 1) << edge;
            EXPECT_LE(grown, width + 1) << edge;
        }
        const int drop = std::max(1, static_cast<int>(std::lround(px * 0.06f)));
        const Box shadowed = inkBox(draw([&](auto& p) {
            p.ShadowedText(FontFace::Bold, px, text, 100, 400, ink, static_cast<float>(drop), 1.0f);
        }));
        // A pixel of leeway: the grown quads let the glyph's filtered edge show where tight ones cut it.
        EXPECT_LE(std::abs(shadowed.x0 - plain.x0), 1);
        EXPECT_LE(std::abs(shadowed.x1 - plain.x1), 1);
        EXPECT_LE(std::abs(shadowed.y1 - plain.y1), 1);
        EXPECT_GE(plain.y0 - shadowed.y0, drop);
        EXPECT_LE(plain.y0 - shadowed.y0, drop + 1);
    }
}

// A plate that hides the whole game area (a loading screen) leaves the world and the widgets under it
// undrawn; one that lets anything show through leaves them all.
TEST_F(FrameRendererTest, OnlyAnOpaquePlateOverEverythingHidesWhatIsBehindIt) {
    struct Case {
        const char* sprite;
        float alpha;
        Vector2 size;
        bool hides;
    };
    const Case cases[] = {
        {"", 1.0f, {1080, 1920}, true},       {"Backdrop", 1.0f, {1200, 2000}, true},
        {"", 0.9f, {1080, 1920}, false},      {"", 1.0f, {1000, 1920}, false},
        {"panel", 1.0f, {1080, 1920}, false}, // rounded corners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.alpha));
        scene = std::make_unique<Scene>();
        AddCamera(Color::Hex(0x2050a0), Color::Hex(0x2050a0));
        GameObject* ball = scene->CreateGameObject("Ball");
        ball->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
        GameObject& canvas = AddCanvas();
        AddImage(AddWidget(canvas, "Under", {0.5f, 0.5f}, {200, 200}, {0, 400}), "", Color(1, 0, 0));
        AddImage(AddWidget(canvas, "Cover", {0.5f, 0.5f}, c.size, {0, 0}), c.sprite, Color(0, 0, 0, c.alpha));
        AddImage(AddWidget(canvas, "Over", {0.5f, 0.5f}, {200, 200}, {0, -400}), "", Color(0, 1, 0));
        Picture p = Render();
        EXPECT_EQ(renderer->sceneRenderer().drawnMeshes(), c.hides ? 0 : 1);
        EXPECT_EQ(renderer->uiRenderer().drawnGraphics(), c.hides ? 2 : 3);
        EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2 - 200), {0, 255, 0}, 2));
    }
}

// A finger held on the advert's Skip shows on it at once: the control looks pressed while the
// finger is on it, and only then.
TEST_F(FrameRendererTest, AHeldSkipLooksPressed) {
    auto services = std::make_unique<LocalPublisherServices>();
    orbit::platform::SimulatedAdNetwork& network = services->adNetwork();
    PublisherServices::Use(std::move(services));
    orbit::platform::AdNetworkSettings settings;
    settings.advertSeconds = 5;
    network.SetSettings(settings);
    network.Initialize("key");
    network.Update(1.0 / 60);
    ASSERT_TRUE(network.ShowRewarded("test"));
    network.Update(1.0 / 60);
    ASSERT_TRUE(orbit::window::AdvertOverlay::Showing());

    orbit::window::AdvertOverlay overlay;
    const Rect area(0, 0, kWidth, kHeight);
    const float unit = kWidth / 1080.0f;
    auto draw = [&](const Vector2* held) {
        return Paint(*renderer, [&](orbit::window::Painter2D& painter) {
            overlay.Draw(painter, area, unit, 0.0, held);
        });
    };
    const Picture free = draw(nullptr);
    const Rect skip = overlay.control();
    const Vector2 onSkip = skip.center(), elsewhere{area.center().x, area.center().y};
    const Picture held = draw(&onSkip), heldElsewhere = draw(&elsewhere);
    held.Save("advert-skip-held.png");
    auto changed = [&](const Picture& p) {
        int n = 0;
        for (int y = static_cast<int>(skip.yMin()); y < static_cast<int>(skip.yMax()); ++y)
            for (int x = static_cast<int>(skip.xMin()); x < static_cast<int>(skip.xMax()); ++x)
                n += !Near(p.At(x, y), free.At(x, y), 24);
        return n;
    };
    const int skipArea = static_cast<int>(skip.width * skip.height);
    EXPECT_GT(changed(held), skipArea / 3) << "a held Skip barely changes";
    EXPECT_EQ(changed(heldElsewhere), 0) << "a finger elsewhere presses Skip";
    PublisherServices::Use(nullptr);
}
