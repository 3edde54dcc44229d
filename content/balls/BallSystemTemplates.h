#pragma once
// Scene data of the ball systems: templates of every kind of system, their effects, texts and the
// special-ball model, with the tuning values an editor would hold, and the helper that puts a
// level's systems and its BallSystemController into a level template. See README.md.
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Prefab.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace orbit {
class GameObject;
}
class BallSystemController;

// Trigger layers: balls touch rings, nothing else touches anything here.
namespace BallLayers {
constexpr int kBall = 8;
constexpr int kRing = 9;
constexpr int kSpecialSlice = 10; // the special model's own trigger; it never meets a ring
} // namespace BallLayers

enum class BallSystemKind { OneSided, Swinging, Wheel };
enum class RingKind { Plain, FullRing, Pedal, Treadle, WheelSlot };

// Everything an editor would set on one system.
struct BallSystemTuning {
    int slotCount = 8; // ball slots on arms
    int ringCount = 6; // income rings on the circle
    // The system is built at these sizes, then drawn at `scale`: small systems with big balls, so
    // that three side by side still show balls 44 px across in a 540 px wide window (see
    // CameraFraming), while every contact keeps the angles it was tuned with.
    float scale = 0.53f;
    float radius = 6.0f;     // arm length: centre to ball centre
    float ballRadius = 0.8f; // trigger sphere of a ball
    float ballLookSize =
        3.75f;                 // diameter of a ball's look (level L: x 0.9 + 0.05 L), bigger than its trigger
    float ringLookSize = 3.6f; // across a torus ring's look
    // Width of a ring's trigger box along the ball's path. The fastest ball moves
    // 1.7 x 2 = 3.4 degrees a frame (0.36 units at radius 6); a ball and a ring overlap over
    // ringThickness + 2 x ballRadius = 2.6 units, some seven frames, so no pass is missed.
    float ringThickness = 1.0f;
    std::array<float, 20> incomeFactors{}; // ring level L earns entry L-1 (set by DefaultIncomeFactors)
    float mergeAngle = 25.0f;
    float mergeDuration = 0.5f;
    orbit::Ease mergeCombineEase = orbit::Ease::InOutSine;
    orbit::Ease mergeReleaseEase = orbit::Ease::OutBack;
    orbit::RotateMode wheelRotateMode = orbit::RotateMode::FastBeyond360;
    // Swinging systems swing about their lowest point like a pendulum: the push pulls towards the
    // bottom and every crossing of it takes this much speed off, so taps keep a wide swing going.
    float changeDirectionFriction = 0.05f;
    float particleDuration = 1.0f; // life of the income and level-up effects
    float textAnimationDuration = 0.6f;
    orbit::Ease textAnimationEase = orbit::Ease::OutBack;
    // Tilt of the system's plane about the vertical axis. Swinging systems need their plane to
    // cross the world plane z = 0 (their centre at z = 0), which their direction changer watches.
    float planeYaw = 0.0f;

    BallSystemTuning();
};

// 1.0, 1.5, 2.0 ... 10.5: exact in 32-bit floats, so income amounts are easy to check.
std::array<float, 20> DefaultIncomeFactors();

// A template of any kind. The root carries BallSystem and starts inactive: only the controller
// activates systems.
orbit::Prefab MakeBallSystemPrefab(std::string name, BallSystemKind kind, RingKind rings,
                                   const BallSystemTuning& tuning = BallSystemTuning());

// Ready-made templates.
const orbit::Prefab& OneSidedSystemPrefab(); // plain rings
const orbit::Prefab& FullRingSystemPrefab(); // one-sided, full rings
const orbit::Prefab& PedalSystemPrefab();    // one-sided, pedals
const orbit::Prefab& SwingingSystemPrefab(); // swinging, treadles
const orbit::Prefab& WheelSystemPrefab();    // wheel with ropeless slots and wheel rings

// The looks of ball levels 1 ... 5 and of the special ball (any other level).
orbit::Color BallColor(int level);
orbit::Color SpecialBallColor();

// Effects, text and the special-ball model.
const orbit::Prefab& IncomeTextPrefab();
const orbit::Prefab& IncomeParticlePrefab();
const orbit::Prefab& UpgradeParticlePrefab();
const orbit::Prefab& MergeParticlePrefab();
const orbit::Prefab& SpecialBallPrefab();

struct BallSystemPlacement {
    const orbit::Prefab* prefab = nullptr;
    orbit::Vector3 position;
    orbit::Vector3 eulerAngles;
};

// For a level template's builder: builds each system (inactive) under `levelRoot` in list order,
// then an object "BallSystemController" whose controller lists them. The controller registers and
// loads the saved systems when the level template's build ends (its Awake). Lets balls touch rings.
BallSystemController* BuildBallSystemController(orbit::GameObject& levelRoot,
                                                const std::vector<BallSystemPlacement>& systems);
