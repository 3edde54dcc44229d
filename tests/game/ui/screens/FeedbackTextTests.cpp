/*
 * Sends feedback events into a two-object scene and steps it at 60 frames a second to see when the
 * label shows, shakes and hides. The event reaches VisualFeedbackText on the holder, which fills
 * and shows the label. A shake lasts 1.5 s, or 90 frames, so the tests look before that and at
 * frame 91.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/ui/screens/FeedbackText.h"
#include "game/ui/screens/VisualFeedbackText.h"
#include "tests/support/FreshWorld.h"

namespace {

// The feedback label as the scene holds it: hidden, with FeedbackText on it, and a
// VisualFeedbackText on another object pointing at it.
class FeedbackLabel : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        scene = std::make_unique<orbit::Scene>();
        holder = scene->CreateGameObject("FeedbackHolder");
        visual = holder->AddComponent<VisualFeedbackText>();
        label = scene->CreateGameObject("FeedbackLabel");
        text = label->AddComponent<orbit::Text>();
        label->AddComponent<FeedbackText>();
        // Hidden only after its components are on it, so the first event has to wake it.
        label->SetActive(false);
        visual->feedbackText = text;
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the world they were made in
        // still stands.
        scene.reset();
        UseFreshWorld();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Tick(1.0 / 60.0);
    }
    void Feedback(const std::string& s) { EventManager::OnVisualFeedback.Invoke(s); }

    // Owns the objects below; the raw pointers are dead once it is reset.
    std::unique_ptr<orbit::Scene> scene;
    orbit::GameObject* holder = nullptr;
    orbit::GameObject* label = nullptr;
    orbit::Text* text = nullptr;
    VisualFeedbackText* visual = nullptr;
};

TEST_F(FeedbackLabel, ShowsTheTextForOneShakeThenHidesAtScaleOne) {
    Feedback("Double income!");
    EXPECT_EQ(text->text, "Double income!");
    EXPECT_TRUE(label->activeSelf());
    Frames(45);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_NE(label->transform().localScale(), orbit::Vector3(1, 1, 1)); // shaking
    Frames(46);                                                          // 1.5 s and a frame
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->transform().localScale(), orbit::Vector3(1, 1, 1));
}

TEST_F(FeedbackLabel, SecondFeedbackDuringTheShakeOnlyReplacesTheText) {
    Feedback("first");
    Frames(60);
    Feedback("second");
    EXPECT_EQ(text->text, "second");
    // 60 + 31 = 91 frames since the first text. Had the second one restarted the shake, the label
    // would stay up until about frame 150.
    Frames(31); // the first shake's end
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(FeedbackLabel, ShowingAgainAfterTheEndShakesAgain) {
    Feedback("one");
    Frames(91);
    ASSERT_FALSE(label->activeSelf());
    Feedback("two");
    // One second into the second shake, so the label is up on its own time.
    Frames(60);
    EXPECT_TRUE(label->activeSelf());
    Frames(31);
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(FeedbackLabel, DisabledListenerShowsNothing) {
    // The listener's object is switched off, not the label, so even the text must stay unwritten.
    holder->SetActive(false);
    Feedback("unseen");
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(text->text.empty());
}

} // namespace
