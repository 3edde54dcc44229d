#pragma once
// Fades and locks a whole UI subtree. The effective alpha of a graphic is its colour's alpha times
// the alpha of every group on it and above it, up to and including the first group that ignores
// its parents; a group that is not interactable (or does not block raycasts) affects its whole
// subtree the same way.
#include "engine/Component.h"

namespace orbit {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;              // 0 ... 1 (values outside are clamped when used)
    bool interactable = true;        // false: buttons below take no clicks
    bool blocksRaycasts = true;      // false: graphics below are passed through by taps
    bool ignoreParentGroups = false; // true: groups above this one have no say

    // The combined values for an object, walking up from it.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

} // namespace orbit
