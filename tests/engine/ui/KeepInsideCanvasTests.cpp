/*
 * Checks that a plate hanging over a control is shifted sideways to stay inside the canvas and
 * returns to its laid-out place once there is room. One control and one plate go through the steps
 * in order, so a later Keep call also has to cope with the shift the one before it left. Edges are
 * read back in canvas units, each half a pixel here.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepInsideCanvas.h"
#include "engine/ui/RectTransform.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

// A 460-wide plate of words 200 units above a 100-wide control; the control moves along the bottom
// of an upright 1080-unit canvas.
TEST(KeepInsideCanvas, WordsOverAControlNearAnEdgeMoveInAndBackAsTheControlMoves) {
    FreshEngineWorld world;
    Screen::SetSize(540, 960);
    {
        Scene scene;
        GameObject* root = scene.CreateGameObject("Canvas");
        RectTransform::Of(*root);
        root->AddComponent<Canvas>();
        GameObject* control = scene.CreateGameObject("Control", root);
        RectTransform& controlRect = RectTransform::Of(*control);
        controlRect.SetAnchors({0, 0}, {0, 0});
        controlRect.SetSizeDelta({100, 100});
        GameObject* plate = scene.CreateGameObject("Plate", control);
        RectTransform& plateRect = RectTransform::Of(*plate);
        plateRect.SetSizeDelta({460, 90});
        plateRect.SetAnchoredPosition({0, 200});
        auto* keep = plate->AddComponent<KeepInsideCanvas>();
        struct Step {
            const char* what;
            float controlX;
            float plateLeft; // canvas units
        };
        // At x 60 the plate would span -170 to 290 and is moved in to 20; at 1040 it would span
        // 810 to 1270 and is moved back until its right edge is at 1060.
        const Step steps[] = {
            {"at the left edge: moved in to the margin", 60, 20},
            {"in the middle: where it was laid out", 540, 540 - 230},
            {"at the right edge: moved in from the other side", 1040, 1080 - 20 - 460},
            {"back at the left edge", 60, 20},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            controlRect.SetAnchoredPosition({step.controlX, 100});
            keep->Keep();
            EXPECT_NEAR(step.plateLeft, plateRect.GetCanvasRect().xMin(), 1e-2f);
            EXPECT_NEAR(300.0f, plateRect.GetCanvasRect().center().y, 1e-2f);
        }
        // A new place from the layout is the one it moves back to.
        plateRect.SetAnchoredPosition({100, 200});
        // 540 + 100 puts the plate at 410 to 870, clear of both margins, so no shift is added.
        controlRect.SetAnchoredPosition({540, 100});
        keep->Keep();
        EXPECT_NEAR(540 + 100 - 230, plateRect.GetCanvasRect().xMin(), 1e-2f);
    }
}

} // namespace
