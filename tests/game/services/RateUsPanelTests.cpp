/*
 * Drives a hand-built rate-us panel through star filling, submit and not-now. The fixture wires
 * the component under an inactive root and activates that root last; each later activation counts
 * as a fresh showing with no stars and a locked submit. Opened addresses are read back from the
 * opener's list, which keeps growing during a test, so the checks compare counts before and after
 * a step.
 */
#include "game/services/RateUsPanel.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::UrlOpener;

namespace {

class RateUsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        // The panel is handed a pointer to a fixture member, so it is good just as long as this
        // fixture lives.
        RateUsPanel::UseUrlOpener(&opener);
        // The panel, its content with the component, five stars and the submit control.
        panelRoot = scene.CreateGameObject("RateUsPopUp");
        // Inactive until everything is wired, so that the activation at the end finds the stars
        // and the button already assigned.
        panelRoot->SetActive(false);
        GameObject* content = scene.CreateGameObject("RateUsContent", panelRoot);
        panel = content->AddComponent<RateUsPanel>();
        panel->packageIdentifier = "com.example.orbit";
        for (int i = 0; i < 5; ++i)
            panel->stars.push_back(scene.CreateGameObject("Star" + std::to_string(i), content));
        submit = scene.CreateGameObject("RateUsSubmit", content)->AddComponent<Button>();
        panel->button = submit;
        submit->onClick.AddListener([this] { panel->ButtonClick(); });
        panelRoot->SetActive(true);
    }
    void TearDown() override { UseFreshWorld(); }
    int ShownStars() const {
        int n = 0;
        for (GameObject* star : panel->stars)
            n += star->activeSelf() ? 1 : 0;
        return n;
    }

    Scene scene;
    UrlOpener opener{UrlOpener::Mode::Record};
    GameObject* panelRoot = nullptr;
    RateUsPanel* panel = nullptr;
    Button* submit = nullptr;
};

TEST_F(RateUsPanelTest, OpensWithNoStarsAndTheSubmitLocked) {
    EXPECT_EQ(panel->rate, 0);
    EXPECT_EQ(ShownStars(), 0);
    // Click() returns false on a locked button and the panel stays open, so ButtonClick() was not
    // reached.
    EXPECT_FALSE(submit->Click()) << "no rating chosen yet";
    EXPECT_TRUE(panelRoot->activeSelf());
}

// Mended: the panel could only be left by rating.
TEST_F(RateUsPanelTest, NotNowClosesThePanelAndOpensNothingWhateverWasChosen) {
    for (int chosen : {0, 2, 5}) {
        panelRoot->SetActive(true);
        panel->FillStar(chosen);
        const std::size_t openedBefore = opener.Opened().size();
        panel->NotNowClick();
        EXPECT_FALSE(panelRoot->activeSelf()) << chosen;
        EXPECT_EQ(opener.Opened().size(), openedBefore) << chosen;
        EXPECT_EQ(panel->rate, 0) << chosen;
    }
}

TEST_F(RateUsPanelTest, StarsFillUpToTheChosenOne) {
    panel->FillStar(3);
    EXPECT_EQ(panel->rate, 3);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_TRUE(panel->stars[2]->activeSelf());
    // The list counts from 0: three stars light indexes 0 to 2, and index 3 is the first dark one.
    EXPECT_FALSE(panel->stars[3]->activeSelf());
    EXPECT_TRUE(submit->interactable);
    panel->FillStar(0); // clears the stars, leaves the submit usable
    EXPECT_EQ(ShownStars(), 0);
    EXPECT_TRUE(submit->interactable);
}

TEST_F(RateUsPanelTest, SubmitOpensTheStoreForFourOrFiveStarsAndAlwaysCloses) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        panelRoot->SetActive(true); // shown afresh: zero stars, submit locked
        EXPECT_EQ(ShownStars(), 0);
        EXPECT_FALSE(submit->interactable);
        const std::size_t openedBefore = opener.Opened().size();
        panel->FillStar(stars);
        EXPECT_TRUE(submit->Click());
        EXPECT_FALSE(panelRoot->activeSelf());
        // Three stars close the panel without the store; four is the lowest rating that opens it.
        if (stars > 3) {
            // An ASSERT, because back() on an empty list is undefined.
            ASSERT_EQ(opener.Opened().size(), openedBefore + 1);
            EXPECT_EQ(opener.Opened().back(), "market://details?id=com.example.orbit");
        } else {
            EXPECT_EQ(opener.Opened().size(), openedBefore);
        }
    }
}

} // namespace
