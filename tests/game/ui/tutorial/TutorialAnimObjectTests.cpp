/*
 * Steps a scene by hand to check a looping hint slide, along y or x, that starts from wherever the
 * hint rests when it is activated. Each loop lasts 30 frames of 1/60 s, and disabling the hint
 * puts it back at rest.
 */
#include "game/ui/tutorial/TutorialAnimObject.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FreshWorldTest.h"

using namespace orbit;

namespace {

class TutorialAnimObjectTest : public FreshWorldTest {
protected:
    void SetUp() override {
        GameObject* canvas = scene.CreateGameObject("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
        hint = scene.CreateGameObject("Hint", canvas);
        hint->SetActive(false);
        RectTransform::Of(*hint).SetAnchoredPosition(Vector2(100, 20));
    }
    Vector2 At() const { return RectTransform::Of(*hint).anchoredPosition(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(1.0 / 60);
    }
    Scene scene;
    GameObject* hint = nullptr;
};

TEST_F(TutorialAnimObjectTest, SlidesFromItsRestPositionAndRestarts) {
    struct Case {
        bool isY;
        Vector2 halfWay;
    };
    for (const Case& c : {Case{true, Vector2(100, 50)}, Case{false, Vector2(-70, 20)}}) {
        SCOPED_TRACE(c.isY);
        RectTransform::Of(*hint).SetAnchoredPosition(Vector2(100, 20));
        // Added while the hint is inactive, so that isY is set before activation records the rest
        // position and starts the slide.
        auto* anim = hint->AddComponent<TutorialAnimObject>();
        anim->isY = c.isY;
        hint->SetActive(true);
        EXPECT_EQ(anim->offsetPos, Vector3(100, 20, 0));
        Frames(16); // the move starts on its first update; 15 frames of 30 later it is half-way
        // Half-way is 170 units off in x or 30 in y, reached in 15 frames: about 11.3 or 2 a
        // frame, so the tolerances allow roughly one frame of drift.
        EXPECT_NEAR(At().x, c.halfWay.x, 12.0f);
        EXPECT_NEAR(At().y, c.halfWay.y, 3.0f);
        Frames(30); // one loop later: half-way again, so each loop starts from the rest position
        EXPECT_NEAR(At().x, c.halfWay.x, 12.0f);
        EXPECT_NEAR(At().y, c.halfWay.y, 3.0f);
        hint->SetActive(false);
        EXPECT_EQ(At(), Vector2(100, 20)) << "put back at rest when disabled";
        // A slide still running after the disable would move the hint during these frames.
        Frames(10);
        EXPECT_EQ(At(), Vector2(100, 20)) << "and it stays there";
        // The next case adds its own component to the same hint, and two of them would both move
        // it.
        scene.DestroyImmediate(anim);
    }
}

} // namespace
