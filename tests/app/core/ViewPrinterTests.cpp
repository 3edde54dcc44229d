// What the player sees, measured by `print view`: every level record with each number of its systems
// active, at the window shapes of phones (9:16 to 9:20.25), a 3:4 tablet, a phone held sideways and
// desktop windows from 16:9 to 21:9.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "app/core/GameSession.h"
#include "app/core/ViewPrinter.h"
#include "content/level/LevelRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIPopUpPanel.h"
#include "game/ui/boosters/LastMergedBallPopUp.h"
#include "game/ui/popups/SettingsPanel.h"

using Json = nlohmann::json;

namespace {

constexpr double kLeastContrast = 4.5; // text against what is drawn behind it
constexpr double kSmallestText = 35.5; // canvas units (1080 wide layout), at every window shape

// Screen pixels per layout unit: the layout turns with a screen wider than tall (1920 x 1080).
double CanvasScale(const WindowSize& w) {
    if (w.width > w.height) return std::min(w.width / 1920.0, w.height / 1080.0);
    return std::min(w.width / 1080.0, w.height / 1920.0);
}

// A window shape and the smallest ball across (px) whose number still reads there: 44 px in a window
// of 540 or more across, at phone sizes the same part of the layout (44 px at 540 wide, scaled), and
// 32 px for a phone held sideways.
struct Shape {
    WindowSize window;
    double smallestBall;
};

const Shape kShapes[] = {
    {{540, 960}, 44},   {{540, 1170}, 44},  {{540, 1215}, 44},  {{768, 1024}, 44}, {{720, 1100}, 44},
    {{390, 844}, 31.7}, {{360, 800}, 29.3}, {{412, 915}, 33.5}, {{844, 390}, 32},  {{1280, 720}, 44},
    {{1920, 1080}, 44}, {{2560, 1080}, 44}, {{1024, 768}, 44},
};

std::string Name(const WindowSize& w) {
    return std::to_string(w.width) + "x" + std::to_string(w.height);
}

// Sessions on one window shape, each playing a level record with some of its systems active.
class ViewOfLevels {
public:
    explicit ViewOfLevels(const WindowSize& window) {
        GameSessionOptions options;
        options.inMemory = true;
        options.window = window;
        _session = std::make_unique<GameSession>(options);
        _session->Start();
        // The loading screen fades out over the game scene first.
        for (int frame = 0; frame < 600 && _session->scene().FindIncludingInactive("LoadingTitle"); ++frame)
            _session->Frames(1);
    }

    // Level record `levelId` in play with `systems` systems, every slot holding a ball, once the
    // camera has settled; the number of systems the level has. A first start: the tutorial's hints
    // are up too.
    Json View(int levelId, int systems, int& systemCount) {
        LevelManager& levels = *ManagerLocator::Instance()->levelManager;
        levels.LoadLevel(levelId);
        _session->Frames(2);
        levels.StartLevel();
        BallSystemController* controller = BallSystemController::Instance();
        systemCount = static_cast<int>(controller->ballSystems().size());
        for (int i = 1; i < systems && controller->CanAddBallSystem(); ++i)
            controller->AddNewBallSystem();
        for (BallSystem* system : controller->ballSystems())
            if (system->gameObject().activeSelf())
                while (system->ballAdder->CanAddBall())
                    system->ballAdder->AddBall();
        _session->Frames(90); // the camera's move to a new framing takes 0.8 s
        return Json::parse(ViewPrinter::View(_session->scene()));
    }

    orbit::Scene& scene() { return _session->scene(); }

    // Level record `levelId` loaded, its start screen up, once the camera has settled.
    Json StartView(int levelId) {
        ManagerLocator::Instance()->levelManager->LoadLevel(levelId);
        return Now(90);
    }

    // What is on screen now, after `frames` more frames.
    Json Now(int frames = 1) {
        _session->Frames(frames);
        return Json::parse(ViewPrinter::View(_session->scene()));
    }

    // The settings card over the game.
    Json SettingsView() {
        orbit::GameObject* panel = _session->scene().FindIncludingInactive("SettingsPanel");
        if (auto* settings = panel ? panel->GetComponent<SettingsPanel>() : nullptr) settings->Open();
        return Now(30);
    }

    // The same level won: the win card over the dimmed game.
    Json WinView() {
        EventManager::OnLevelWin.Invoke();
        _session->Frames(90); // the count-up has run
        return Json::parse(ViewPrinter::View(_session->scene()));
    }

private:
    std::unique_ptr<GameSession> _session;
};

// Every label on screen is big enough and inside the window.
void ExpectLabelsSizedAndInside(const Json& view, const WindowSize& window, const std::string& where) {
    for (const Json& label : view["labels"]) {
        const std::string name = label["name"].get<std::string>();
        EXPECT_GE(label["px"].get<double>(), kSmallestText * CanvasScale(window)) << name << " at " << where;
        const Json& box = label["box"];
        EXPECT_TRUE(box[0].get<double>() >= 0.0 && box[1].get<double>() >= 0.0 &&
                    box[2].get<double>() <= window.width && box[3].get<double>() <= window.height)
            << name << " leaves the window at " << where;
    }
}

// Every label on screen reads: 4.5:1 against what is behind it, at least 36 layout units tall.
void ExpectReadableLabels(const Json& view, const WindowSize& window, const std::string& where) {
    for (const Json& label : view["labels"])
        EXPECT_GE(label["contrast"].get<double>(), kLeastContrast)
            << label["name"].get<std::string>() << " at " << where;
    ExpectLabelsSizedAndInside(view, window, where);
}

bool Crosses(const Json& a, const Json& b) {
    constexpr double kSlack = 0.5; // px: rounding of the boxes
    return a[0].get<double>() < b[2].get<double>() - kSlack &&
           b[0].get<double>() < a[2].get<double>() - kSlack &&
           a[1].get<double>() < b[3].get<double>() - kSlack &&
           b[1].get<double>() < a[3].get<double>() - kSlack;
}

bool Inside(const Json& inner, const Json& outer) {
    constexpr double kSlack = 0.5;
    return inner[0].get<double>() >= outer[0].get<double>() - kSlack &&
           inner[1].get<double>() >= outer[1].get<double>() - kSlack &&
           inner[2].get<double>() <= outer[2].get<double>() + kSlack &&
           inner[3].get<double>() <= outer[3].get<double>() + kSlack;
}

// Captions, names and prices as drawn: inside their button, clear of every other label.
void ExpectLabelsInTheirPlaces(const Json& view, const std::string& where) {
    const Json& labels = view["labels"];
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Json& label = labels[i];
        const std::string name = label["name"].get<std::string>();
        if (label.contains("button")) {
            EXPECT_TRUE(Inside(label["box"], label["button"])) << name << " leaves its button at " << where;
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Crosses(label["box"], labels[j]["box"]))
                << name << " crosses " << labels[j]["name"].get<std::string>() << " at " << where;
    }
}

bool Shows(const Json& view, const std::string& name) {
    for (const Json& label : view["labels"])
        if (label["name"] == name) return true;
    return false;
}

// The row on a first start (the merge has no match), full (no room for a ball), at its top (no
// ring, level or system to add), and while a merge plays, at the phone, tablet and sideways sizes.
TEST(ViewPrinter, CaptionsFitTheirButtonsAndCrossNoOtherLabel) {
    const WindowSize windows[] = {{390, 844}, {360, 800}, {412, 915}, {768, 1024}, {844, 390}};
    for (const WindowSize& window : windows) {
        ViewOfLevels views(window);
        const std::string at = Name(window) + " ";
        ManagerLocator::Instance()->levelManager->StartLevel();
        const Json first = views.Now(60);
        EXPECT_TRUE(Shows(first, "MergeButtonCaptionLabel")) << at << first.dump();
        ExpectLabelsInTheirPlaces(first, at + "on the first screen: " + first.dump());

        int systemCount = 1;
        const Json full = views.View(2, 1, systemCount);
        EXPECT_TRUE(Shows(full, "AddBallButtonCaptionLabel")) << at << full.dump();
        ExpectLabelsInTheirPlaces(full, at + "with every slot taken: " + full.dump());

        BallSystemController& controller = *BallSystemController::Instance();
        ASSERT_TRUE(controller.CanMergeBalls());
        controller.MergeBalls();
        CurrencyManager::AddCurrency(0);
        const Json merging = views.Now();
        EXPECT_FALSE(Shows(merging, "AddBallButtonCaptionLabel"))
            << at << "while merging: " << merging.dump();
        EXPECT_FALSE(Shows(merging, "MergeButtonCaptionLabel")) << at << "while merging: " << merging.dump();

        while (controller.CanAddBallSystem())
            controller.AddNewBallSystem();
        while (controller.CanAddBallCircle())
            controller.AddBallCircle();
        while (controller.CanIncreaseBallCircleLevel())
            controller.IncreaseBallCircleLevel();
        CurrencyManager::AddCurrency(0); // the buttons test again
        const Json top = views.Now(120);
        for (const char* maxed : {"AddRingButton", "IncomeButton", "AddSystemButton"}) {
            EXPECT_TRUE(Shows(top, std::string(maxed) + "CaptionLabel")) << at << maxed << top.dump();
            EXPECT_FALSE(Shows(top, std::string(maxed) + "Price")) << at << maxed << ": no price at the top";
        }
        ExpectLabelsInTheirPlaces(top, at + "at the top: " + top.dump());
    }
}

// Every control a tap can click takes a finger: 44 CSS px both ways (window pixels are CSS pixels).
void ExpectFingerSizedControls(const Json& view, const std::string& where) {
    constexpr double kFinger = 44.0;
    for (const Json& control : view["controls"]) {
        const Json& box = control["box"];
        EXPECT_GE(box[2].get<double>() - box[0].get<double>(), kFinger)
            << control["name"].get<std::string>() << " at " << where;
        EXPECT_GE(box[3].get<double>() - box[1].get<double>(), kFinger)
            << control["name"].get<std::string>() << " at " << where;
    }
}

// Over the play field and on every card the labels read, and every control takes a finger: the
// start and in-game screens, a feedback text, the settings, the booster offers, rate-us, the away
// card and the win card, at the phone sizes and sideways.
TEST(ViewPrinter, FeedbackTextsAndCardsReadAndTheirControlsTakeAFinger) {
    const WindowSize windows[] = {{360, 800}, {390, 844}, {412, 915}, {844, 390}};
    for (const WindowSize& window : windows) {
        ViewOfLevels views(window);
        const std::string at = Name(window) + " ";
        ExpectFingerSizedControls(views.Now(), at + "the start screen");
        int systemCount = 1;
        ExpectFingerSizedControls(views.View(1, 1, systemCount), at + "in play");
        orbit::Scene& scene = views.scene();
        for (const char* said : {"Double income!", "Twice the away earnings!", "No reward"}) {
            EventManager::OnVisualFeedback.Invoke(said);
            const Json fed = views.Now();
            ASSERT_TRUE(Shows(fed, "FeedbackText")) << said;
            ExpectReadableLabels(fed, window, at + said + ": " + fed.dump());
            views.Now(100); // the shake is over
        }
        auto card = [&](const char* name) {
            orbit::GameObject* object = scene.FindIncludingInactive(name);
            return object ? object->GetComponent<UIPopUpPanel>() : nullptr;
        };
        for (const char* name : {"SettingsPanel", "SpeedBoosterPopUp", "RateUsPanel"}) {
            UIPopUpPanel* shown = card(name);
            ASSERT_NE(shown, nullptr) << name;
            shown->Open();
            const Json view = views.Now(240); // a decline control shows after 3 s
            ExpectReadableLabels(view, window, at + name + ": " + view.dump());
            ExpectFingerSizedControls(view, at + name);
            shown->Close();
        }
        auto* merged = scene.FindObjectOfType<LastMergedBallPopUp>(true);
        ASSERT_NE(merged, nullptr);
        merged->SetButton(3, true);
        const Json offer = views.Now(240);
        ExpectReadableLabels(offer, window, at + "the last merged ball's offer: " + offer.dump());
        ExpectFingerSizedControls(offer, at + "the last merged ball's offer");
        merged->Close();
        orbit::GameObject* away = scene.FindIncludingInactive("OfflinePanelContent");
        ASSERT_NE(away, nullptr);
        away->SetActive(true);
        const Json awayView = views.Now();
        ExpectReadableLabels(awayView, window, at + "the away card: " + awayView.dump());
        ExpectFingerSizedControls(awayView, at + "the away card");
        away->SetActive(false);
        ExpectFingerSizedControls(views.WinView(), at + "the win card");
    }
}

// What the win card's shade and card lie over: the gear is dimmed with the screen, and the confetti
// falls behind the card, never over CONTINUE.
TEST(ViewPrinter, TheWinShadeCoversTheGearAndTheCardTheConfetti) {
    ViewOfLevels views({390, 844});
    int systemCount = 1;
    views.View(1, 1, systemCount);
    views.WinView();
    const std::vector<orbit::Graphic*> drawn = orbit::EventSystem::GraphicsInDrawOrder(&views.scene());
    auto at = [&](const char* name) {
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i]->gameObject().name() == name) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("WinUI"), 0);
    ASSERT_GE(at("SettingsButton"), 0);
    EXPECT_LT(at("SettingsButton"), at("WinUI"));
    for (int i = 0; i < 16; ++i)
        EXPECT_LT(at(("WinConfetti" + std::to_string(i)).c_str()), at("WinPanel")) << i;
}

// The start screen's title stays off every level's systems (and PLAY too where the layout turns: it
// stands over the buttons there; upright it waits in the field, under the systems), and the win
// card keeps clear of the top bar and of the window's bottom edge, whatever the window's shape.
TEST(ViewPrinter, TheStartScreenAndTheWinCardKeepOffTheSystemsAndTheEdges) {
    for (const Shape& shape : kShapes) {
        const WindowSize& window = shape.window;
        ViewOfLevels views(window);
        for (int levelId = 1; levelId <= static_cast<int>(LevelRecords().size()); ++levelId) {
            const Json start = views.StartView(levelId);
            const std::string where =
                Name(window) + " level " + std::to_string(levelId) + ": " + start.dump();
            std::vector<Json> covers;
            for (const Json& label : start["labels"])
                if (label["name"] == "StartTitle") covers.push_back(label["box"]);
            const bool wide = window.width > window.height;
            for (const Json& control : start["controls"])
                if (control["name"] == "PlayButton" && wide) covers.push_back(control["box"]);
            ASSERT_EQ(covers.size(), wide ? 2u : 1u) << "the title and PLAY show at " << where;
            ASSERT_FALSE(start["systems"].empty()) << where;
            for (const Json& system : start["systems"])
                for (const Json& cover : covers)
                    EXPECT_FALSE(Crosses(system["box"], cover))
                        << cover.dump() << " over a system at " << where;
        }
        views.WinView();
        const auto rect = [&](const char* name) {
            return views.scene().Find(name)->GetComponent<orbit::RectTransform>()->GetWorldRect();
        };
        const orbit::Rect card = rect("WinPanel"), bar = rect("TopBar");
        const std::string at = Name(window) + " win card " + std::to_string(card.yMin()) + "-" +
                               std::to_string(card.yMax()) + " under a bar from " +
                               std::to_string(bar.yMin());
        EXPECT_GE(card.yMin(), 0.05f * static_cast<float>(window.height)) << at;
        EXPECT_LE(card.yMax(), bar.yMin()) << at;
    }
}

TEST(ViewPrinter, EveryLevelFramesItsActiveSystemsInsideTheWindowWithReadableBalls) {
    for (const Shape& shape : kShapes) {
        const WindowSize& window = shape.window;
        for (int levelId = 1; levelId <= static_cast<int>(LevelRecords().size()); ++levelId) {
            int systemCount = 1;
            for (int systems = 1; systems <= systemCount; ++systems) {
                ViewOfLevels views(window);
                const Json view = views.View(levelId, systems, systemCount);
                const std::string where = Name(window) + " level " + std::to_string(levelId) + " with " +
                                          std::to_string(systems) + " systems: " + view.dump();
                ASSERT_EQ(view["systems"].size(), static_cast<std::size_t>(systems)) << where;
                for (const Json& system : view["systems"]) {
                    const Json& box = system["box"];
                    EXPECT_GE(box[0].get<double>(), 0.0) << where;
                    EXPECT_GE(box[1].get<double>(), 0.0) << where;
                    EXPECT_LE(box[2].get<double>(), window.width) << where;
                    EXPECT_LE(box[3].get<double>(), window.height) << where;
                    EXPECT_GE(system["ball"].get<double>(), shape.smallestBall) << where;
                    // Clear of the buttons and the top bar's words.
                    for (const Json& label : view["labels"]) {
                        const std::string name = label["name"].get<std::string>();
                        if (label.contains("button")) {
                            EXPECT_FALSE(Crosses(box, label["button"])) << name << "'s button at " << where;
                        }
                        if (name == "MoneyText" || name == "LevelText") {
                            EXPECT_FALSE(Crosses(box, label["box"])) << name << " at " << where;
                        }
                    }
                }
                ExpectReadableLabels(view, window, where);
                ExpectLabelsInTheirPlaces(view, where);
                if (systems == 1) {
                    const Json win = views.WinView();
                    EXPECT_NE(win.dump().find("\"WinEarnedText\""), std::string::npos)
                        << "the win card is up";
                    ExpectReadableLabels(win, window, "the win card of " + where);
                }
            }
        }
        ViewOfLevels views(window);
        const Json settings = views.SettingsView();
        EXPECT_NE(settings.dump().find("\"SettingsTitle\""), std::string::npos) << "the settings card is up";
        ExpectLabelsSizedAndInside(settings, window, Name(window) + " settings: " + settings.dump());
    }
}

} // namespace
