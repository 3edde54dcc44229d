/*
 * Checks the countdown of a timed offer: its fill image drains from 1 to 0 over the duration, and
 * the offer closes itself at the end. A two-second subclass with empty reward handlers keeps the
 * runs short. Time moves through Seconds, and Open must come first because it refills the
 * countdown.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/boosters/TimedUIRwButton.h"
#include "support/BoosterTestScene.h"

namespace {

class TwoSecondOffer : public TimedUIRwButton {
public:
    void SetTime() override { duration = 2.0f; }
    void OnRwCompleted() override {}
    void OnRwFailed() override {}
};

class Countdown : public BoosterTestScene {
protected:
    void SetUp() override {
        BoosterTestScene::SetUp();
        object = scene->CreateGameObject("TimedOffer");
        object->AddComponent<orbit::Button>();
        fill = scene->CreateGameObject("Fill", object)->AddComponent<orbit::Image>();
        // Hidden before the component is added, so the offer first becomes active through Open.
        object->SetActive(false);
        offer = object->AddComponent<TwoSecondOffer>();
        offer->fillImage = fill;
    }
    orbit::GameObject* object = nullptr;
    orbit::Image* fill = nullptr;
    TwoSecondOffer* offer = nullptr;
};

TEST_F(Countdown, DrainsOverItsDurationAndClosesWhenEmpty) {
    offer->Open();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    Seconds(1);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
    EXPECT_TRUE(object->activeSelf());
    // 2.05 seconds in total, just past the duration.
    Seconds(1.05);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f); // never below empty
}

TEST_F(Countdown, ReopeningStartsFromFull) {
    offer->Open();
    Seconds(1.5);
    offer->Close();
    offer->Open();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(offer->timeLeft(), 2.0f);
    // The 0.5 seconds left before the closing would have run out by now; a full restart still has
    // 0.1.
    Seconds(1.9);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(Countdown, StandsStillAtTimeScaleZero) {
    offer->Open();
    Seconds(0.5);
    orbit::Time::SetTimeScale(0.0f);
    // Far more than the 1.5 seconds left, so a countdown that ignored the time scale would have
    // closed the offer.
    Seconds(10);
    EXPECT_NEAR(offer->timeLeft(), 1.5f, 0.01f);
    EXPECT_TRUE(object->activeSelf());
}

} // namespace
