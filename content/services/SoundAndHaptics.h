#pragma once
// The sound and vibration switches (each a control with an on face and an off face), the music
// and effect sources, the game's own rate-us panel and the store review controller.
//
// Stable object names: SoundOnButton / SoundOffButton, VibrationOnButton / VibrationOffButton,
// RateUsPanel (the panel the rate-us moment opens), RateUsStar1 ... RateUsStar5, RateUsSubmitButton.
#include "engine/Scene.h"

class ManagerLocator;
class SoundManager;
class HapticManager;
class InAppReviewController;

SoundManager* BuildSoundManager(orbit::Scene& scene, ManagerLocator& locator,
                                orbit::GameObject* togglesParent);
HapticManager* BuildHapticManager(orbit::Scene& scene, ManagerLocator& locator,
                                  orbit::GameObject* togglesParent);
// The panel root (inactive until the rate-us moment opens it).
orbit::GameObject* BuildRateUsPanel(orbit::Scene& scene);
InAppReviewController* BuildInAppReview(orbit::Scene& scene, orbit::GameObject* rateUsPanel);

// The add-ball and add-ring clips on the clicks of AddBallButton and AddRingButton (found by name:
// run after the upgrade buttons' builder). Merges and income passes play theirs from the game.
void BindEffectClips(orbit::Scene& scene, SoundManager& sound);

// The screen manager's rate-us moment asks the review controller, which launches the store's dialog
// or has the screen manager queue the game's own panel (RateUsPanel, unless its builder already
// gave it one). Run after the screen manager's builder.
void BindRateUsMoment(orbit::Scene& scene, ManagerLocator& locator);

// All of the above on a settings canvas of their own.
void BuildSoundAndHaptics(orbit::Scene& scene, ManagerLocator& locator);
