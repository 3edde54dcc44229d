/*
 * Checks how nested canvas groups combine alpha and interaction flags on the way from a graphic or
 * object up through its ancestors, and how ignoreParentGroups cuts that walk short.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace orbit;

TEST(CanvasGroup, AlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    Scene scene;
    GameObject* outer = scene.CreateGameObject("Outer");
    GameObject* middle = scene.CreateGameObject("Middle", outer);
    GameObject* leaf = scene.CreateGameObject("Leaf", middle);
    auto* image = leaf->AddComponent<Image>();
    image->color = Color(1, 1, 1, 0.8f);
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* middleGroup = middle->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    middleGroup->alpha = 0.5f;
    // The image's own alpha counts too: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(0.2f, image->EffectiveAlpha());

    middleGroup->ignoreParentGroups = true;
    // The outer factor drops out, leaving 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, image->EffectiveAlpha());

    middleGroup->SetEnabled(false); // a disabled group has no say, and no longer shields
    // The same 0.4 as before, but the 0.5 now comes from the outer group.
    EXPECT_FLOAT_EQ(0.4f, image->EffectiveAlpha());

    outerGroup->alpha = 7.0f; // out of range values are clamped when used
    // 7 counts as 1, so the result is 0.8 * 1.
    EXPECT_FLOAT_EQ(0.8f, image->EffectiveAlpha());
}

TEST(CanvasGroup, InteractionFlagsCombineLikeAlpha) {
    Scene scene;
    GameObject* outer = scene.CreateGameObject("Outer");
    GameObject* leaf = scene.CreateGameObject("Leaf", outer);
    auto* group = outer->AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::IsInteractable(*leaf));
    group->interactable = false;
    group->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(*leaf));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(*leaf));
    auto* shield = leaf->AddComponent<CanvasGroup>();
    shield->ignoreParentGroups = true;
    // A group on the queried object itself takes part. The shield's own flags are still at their
    // permissive defaults, and the outer group's false values are no longer reached.
    EXPECT_TRUE(CanvasGroup::IsInteractable(*leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*leaf));
}
