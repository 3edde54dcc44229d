// The real game drawn by the window's renderer: the loading screen, the start screen, a level in
// play after some purchases and a pop-up. Each picture is kept under build/window-shots/ and is
// checked against the live scene: not blank, every opaque plain widget drawn in its own colour
// where its RectTransform puts it, and the camera's sky wherever nothing else is.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

#include "app/core/GameSession.h"
#include "app/window/FrameRenderer.h"
#include "app/window/VirtualDisplay.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "platform/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace orbit;

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
    int r, g, b;
};
bool Near(Rgb a, Rgb b, int t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}
Rgb To8(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(orbit::testing::VirtualDisplay::Ensure(why)) << why;
        std::system(("mkdir -p '" + std::string(ORBIT_BINARY_DIR) + "/window-shots'").c_str());
        _window = orbit::testing::VirtualDisplay::OpenHiddenWindow(kWidth, kHeight);
        ASSERT_NE(nullptr, _window);
        _renderer = std::make_unique<window::FrameRenderer>();
        ASSERT_TRUE(_renderer->Init());
        GameSessionOptions options;
        options.inMemory = true;
        options.platform = "desktop";
        _session = std::make_unique<GameSession>(options);
        _session->Start();
    }
    void TearDown() override {
        _session.reset();
        _renderer.reset();
        if (_window) glfwDestroyWindow(_window);
        glfwTerminate();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Screen::SetSize(kWidth, kHeight); // a start resets the engine's statics
            _session->Tick();
        }
    }
    bool Tap(const char* name) {
        ButtonLookup lookup = EventSystem::FindButtonByName(_session->scene(), name);
        return lookup.ok() && lookup.button->Click();
    }
    void FramesUntilGame(int limit) {
        for (int i = 0; i < limit && _session->scene().activeSceneName() != "Game"; ++i)
            Frames(1);
        Frames(30);
    }

    // Draws the scene, keeps the picture and checks it against the scene.
    void Check(const std::string& name) {
        Screen::SetSize(kWidth, kHeight);
        _renderer->Begin(kWidth, kHeight, Rect(0, 0, kWidth, kHeight), &_session->scene());
        _renderer->Finish();
        _pixels = _renderer->ReadPixels();
        const std::string path = std::string(ORBIT_BINARY_DIR) + "/window-shots/" + name + ".png";
        stbi_write_png(path.c_str(), kWidth, kHeight, 4, _pixels.data(), kWidth * 4);
        SCOPED_TRACE(path);

        // Not blank: a real screen has many colours.
        std::set<int> colours;
        for (size_t i = 0; i < _pixels.size(); i += 4 * 7)
            colours.insert(_pixels[i] << 16 | _pixels[i + 1] << 8 | _pixels[i + 2]);
        EXPECT_GT(colours.size(), 40u);

        std::vector<Graphic*> graphics = EventSystem::GraphicsInDrawOrder(&_session->scene());
        auto coveredAfter = [&](size_t index, Vector2 p) {
            for (size_t j = index + 1; j < graphics.size(); ++j)
                if (RectTransform* rt = graphics[j]->rectTransform();
                    rt && graphics[j]->EffectiveAlpha() > 0.01f && rt->GetWorldRect().Contains(p))
                    return true;
            return false;
        };
        // Every opaque, plain, untinted widget that nothing covers shows its colour at its centre.
        int checked = 0;
        for (size_t i = 0; i < graphics.size(); ++i) {
            auto* image = dynamic_cast<Image*>(graphics[i]);
            if (!image || !image->sprite.empty() || image->type == ImageType::Filled) continue;
            Color c = image->EffectiveColor();
            Rect r = image->rectTransform()->GetWorldRect();
            if (c.a < 0.99f || r.width < 6 || r.height < 6) continue;
            Vector2 centre = r.center();
            if (centre.x < 0 || centre.y < 0 || centre.x >= kWidth || centre.y >= kHeight ||
                coveredAfter(i, centre))
                continue;
            if (auto* b = image->gameObject().GetComponent<Button>(); b && !b->IsInteractable()) continue;
            SCOPED_TRACE(image->gameObject().name());
            EXPECT_TRUE(Near(To8(c), At(static_cast<int>(centre.x), static_cast<int>(centre.y)), 8));
            ++checked;
        }
        // The sky: where no widget is, most points show the camera's gradient at their height.
        if (Camera* camera = Camera::main()) {
            int open = 0, sky = 0;
            for (int y = 20; y < kHeight; y += 40)
                for (int x = 10; x < kWidth; x += 60) {
                    Vector2 p{static_cast<float>(x), static_cast<float>(y)};
                    bool underWidget = false;
                    for (Graphic* g : graphics)
                        if (g->rectTransform() && g->EffectiveAlpha() > 0.01f &&
                            g->rectTransform()->GetWorldRect().Contains(p))
                            underWidget = true;
                    if (underWidget) continue;
                    ++open;
                    float t = static_cast<float>(y) / kHeight;
                    if (Near(To8(Color::LerpUnclamped(camera->backgroundBottom, camera->backgroundTop, t)),
                             At(x, y), 8))
                        ++sky;
                }
            if (open > 20) {
                EXPECT_GT(sky, open / 3) << sky << " of " << open << " open points show the sky";
            }
        }
        std::printf("%s: %zu graphics, %d plain widgets checked\n", name.c_str(), graphics.size(), checked);
    }
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
    }

    GLFWwindow* _window = nullptr;
    std::unique_ptr<window::FrameRenderer> _renderer;
    std::unique_ptr<GameSession> _session;
    std::vector<unsigned char> _pixels;
};

TEST_F(GameScreensTest, LoadingScreen) {
    Frames(1);
    // The loading screen stays over the game scene while that one starts underneath.
    ASSERT_NE(nullptr, _session->scene().Find("LoadingScreen"));
    Check("loading");
}

TEST_F(GameScreensTest, StartScreen) {
    FramesUntilGame(600);
    ASSERT_EQ("Game", _session->scene().activeSceneName());
    Check("start");
}

TEST_F(GameScreensTest, LevelInPlayAfterPurchases) {
    FramesUntilGame(600);
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(120);
    // The first-play tutorial's four purchases, in its order: it pays for them and seals the rest.
    for (const char* button : {"AddBallButton", "AddRingButton", "AddBallButton", "MergeButton"}) {
        EXPECT_TRUE(Tap(button)) << button;
        Frames(30);
    }
    Frames(90);
    Check("level");
}

// The special ball reads apart at a glance: a gold star on a dark body and a gold ring around it,
// where a plain ball shows a white number on its colour.
TEST_F(GameScreensTest, SpecialBallShowsAGoldStarAndRing) {
    FramesUntilGame(600);
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(240); // the loading screen's fade
    ASSERT_NE(nullptr, BallSystemController::Instance());
    BallSystemController::Instance()->AddSpecialBall(60);
    Frames(20);
    const GameObject* special = nullptr;
    for (BallSystem* system : BallSystemController::Instance()->ballSystems())
        for (BallController* slot : system->ballAdder->ballList())
            if (slot->isSpecialBall) special = slot->specialBall.Get();
    ASSERT_NE(nullptr, special);
    Check("special-ball");
    Camera* camera = Camera::main();
    const Vector3 centre = special->transform().position();
    const Vector3 at = camera->WorldToScreenPoint(centre);
    const Vector3 edge = camera->WorldToScreenPoint(
        centre + camera->transform().right() * (special->transform().lossyScale().x * 0.5f));
    const float radius = std::hypot(edge.x - at.x, edge.y - at.y);
    ASSERT_GT(radius, 8.0f);
    auto gold = [](Rgb c) { return c.r > 170 && c.g > 120 && c.b < 150 && c.r - c.b > 70; };
    auto dark = [](Rgb c) { return c.r + c.g + c.b < 200; };
    int star = 0, body = 0, ring = 0;
    for (int dy = -2 * static_cast<int>(radius); dy <= 2 * radius; ++dy)
        for (int dx = -2 * static_cast<int>(radius); dx <= 2 * radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / radius;
            const Rgb c = At(x, y);
            if (d < 0.35f)
                star += gold(c);
            else if (d < 0.9f)
                body += dark(c);
            else if (d > 1.05f && d < 1.4f)
                ring += gold(c);
        }
    const float area = radius * radius;
    EXPECT_GT(star, area * 0.05f) << "no gold star at the centre";
    EXPECT_GT(body, area * 0.5f) << "the body is not dark";
    EXPECT_GT(ring, area * 0.1f) << "no gold ring around the ball";
}

TEST_F(GameScreensTest, PopUp) {
    // The speed booster's own offer, switched on remotely and due 5 s into the level.
    const std::string remote = std::string(ORBIT_BINARY_DIR) + "/window-shots/popup-remote-config.json";
    std::ofstream(remote) << R"({"auto_boost_active": true, "auto_boost_start_time": 5})";
    GameSessionOptions options;
    options.inMemory = true;
    options.platform = "desktop";
    options.remoteConfig = remote;
    _session.reset();
    _session = std::make_unique<GameSession>(options);
    _session->Start();
    FramesUntilGame(600);
    bool played = false;
    for (int i = 0; i < 600 && !(played = Tap("PlayButton")); ++i)
        Frames(1); // once the start screen takes taps
    ASSERT_TRUE(played);
    // The speed booster offers itself in a pop-up a few seconds into the level (later while the
    // first-play tutorial runs, as here); its decline control follows 3 s later. Wait for both, so
    // the picture shows the whole pop-up.
    GameObject* popUp = nullptr;
    for (int i = 0; i < 30 * 60 && !(popUp && popUp->activeInHierarchy()); ++i) {
        Frames(1);
        popUp = _session->scene().Find("SpeedBoosterPopUp");
    }
    ASSERT_TRUE(popUp && popUp->activeInHierarchy()) << "the speed-booster pop-up did not open";
    Frames(4 * 60);
    for (const char* control : {"SpeedBoosterPopUpWatchButton", "SpeedBoosterPopUpNoThanksButton"}) {
        SCOPED_TRACE(control);
        ButtonLookup lookup = EventSystem::FindButtonByName(_session->scene(), control);
        ASSERT_TRUE(lookup.ok());
        // What a tap at the control's centre reaches is the control itself: the pop-up is on top.
        Rect r = lookup.button->GetComponent<RectTransform>()->GetWorldRect();
        Button* hit = EventSystem::FindButtonAt(r.center(), &_session->scene());
        EXPECT_EQ(lookup.button, hit);
    }
    Check("popup");
}

TEST(PlayCommand, WritesTheLastFrameAsPng) {
    std::string why;
    ASSERT_TRUE(orbit::testing::VirtualDisplay::Ensure(why)) << why;
    const std::string dir = std::string(ORBIT_BINARY_DIR) + "/window-shots";
    std::system(("mkdir -p '" + dir + "/play-data'").c_str());
    const std::string shot = dir + "/play-command.png";
    std::remove(shot.c_str());
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ORBITMERGE_BINARY +
                                "' play --data-dir '" + dir + "/play-data' --frames 20 --screenshot '" +
                                shot + "' > '" + dir + "/play-command.log' 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good());
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(0x89, header[0]);
    EXPECT_EQ('P', header[1]);
    // IHDR width and height, big-endian.
    EXPECT_EQ(540, header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]);
    EXPECT_EQ(960, header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]);
}

// A tall phone and a tablet: the game reaches every edge of the window (no letterbox bands), each
// level's start screen and a busy moment kept under build/window-shots/.
TEST(PlayCommand, EveryLevelFillsTallAndWideWindowsToTheEdges) {
    std::string why;
    ASSERT_TRUE(orbit::testing::VirtualDisplay::Ensure(why)) << why;
    const std::string dir = std::string(ORBIT_BINARY_DIR) + "/window-shots";
    const std::string remote = dir + "/fill-remote-config.json";
    std::system(("mkdir -p '" + dir + "'").c_str());
    std::ofstream(remote) << R"({"sr_debugger_on": true})";
    const Rgb letterbox = To8(window::FrameRenderer::kLetterbox);
    struct Case {
        int width, height, level;
        bool busy;
    };
    const Case cases[] = {{390, 844, 1, false}, {390, 844, 2, true}, {768, 1024, 3, true}};
    for (const Case& c : cases) {
        const std::string name = "fill-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 "-level" + std::to_string(c.level) + (c.busy ? "-busy" : "-start");
        SCOPED_TRACE(name);
        const std::string script = dir + "/" + name + ".script", shot = dir + "/" + name + ".png";
        {
            std::ofstream out(script);
            out << "frames 2\ntap PlayButton\n";
            for (int level = 1; level < c.level; ++level)
                out << "console add-currency 100000000\nframes 2\ntap NextLevelButton\nframes 5\ntap "
                       "ContinueButton\n"
                       "frames 5\ntap PlayButton\n";
            if (c.busy)
                out << "console add-currency 100000\nframes 2\ntap? AddSystemButton\nframes 2\ntap? "
                       "AddBallButton\n"
                       "frames 2\ntap? AddBallButton\nframes 2\ntap? AddRingButton\nframes 30\n";
        }
        std::system(("rm -rf '" + dir + "/" + name + "-data'").c_str());
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ORBITMERGE_BINARY +
                                    "' play --data-dir '" + dir + "/" + name + "-data' --remote-config '" +
                                    remote + "' --window " + std::to_string(c.width) + "x" +
                                    std::to_string(c.height) + " --frames 240 --script '" + script +
                                    "' --screenshot '" + shot + "' > '" + dir + "/" + name + ".log' 2>&1";
        ASSERT_EQ(0, std::system(command.c_str()));
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        auto at = [&](int x, int y) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
            return Rgb{p[0], p[1], p[2]};
        };
        // The middle of each edge: bands would sit there on a window of another shape than 9:16.
        for (const auto& [x, y] : {std::pair{w / 2, 1}, {w / 2, h - 2}, {1, h / 2}, {w - 2, h / 2}})
            EXPECT_FALSE(Near(at(x, y), letterbox, 3)) << "a band at " << x << "," << y;
        stbi_image_free(pixels);
    }
}

TEST(PlayCommand, RefusesAScreenshotWithoutFrames) {
    const std::string command =
        std::string("'") + ORBITMERGE_BINARY + "' play --screenshot x.png > /dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(2, WEXITSTATUS(status));
}

// The scenario is read as `script` reads it: bounded, a directory refused, and the reason said
// before any window opens.
TEST(PlayCommand, RefusesAScenarioItCannotReadAsScriptDoes) {
    orbit::platform::testing::TempDir dir;
    const std::string err = (dir / "stderr").string();
    struct Case {
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/zero", "cannot read the scenario /dev/zero: it is larger than 16 MiB"},
        {dir.Path().string(), "it is a directory"},
        {(dir / "missing.script").string(), "cannot read the scenario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ORBITMERGE_BINARY +
                                    "' play --data-dir '" + (dir / "data").string() +
                                    "' --frames 1 --script '" + c.script + "' > /dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(2, WEXITSTATUS(status));
        EXPECT_NE(orbit::platform::testing::ReadFile(err).find(c.says), std::string::npos)
            << orbit::platform::testing::ReadFile(err);
    }
}

} // namespace
