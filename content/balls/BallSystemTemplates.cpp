#include "content/balls/BallSystemTemplates.h"

// Sections:
//   [Looks]            colours and shapes
//   [Effects]          effect, text and special-ball templates
//   [Slots]            arms, ropes, balls, trails, triggers
//   [Rings]            rings of every kind
//   [Systems]          the system templates
//   [Level helper]     BuildBallSystemController

#include <cmath>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/effects/Animator.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TextMesh.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallSpeedDirectionChanger.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/balls/BallTrigger.h"
#include "game/balls/CircleController.h"
#include "game/balls/FullRingCircle.h"
#include "game/balls/PedalController.h"
#include "game/balls/PlaneCircle.h"
#include "game/balls/RopelessBallController.h"
#include "game/balls/SpecialSliceTrigger.h"
#include "game/balls/TreadleController.h"
#include "game/balls/WheelBallAdder.h"
#include "game/balls/WheelBallCircle.h"
#include "game/balls/WheelBallController.h"
#include "game/level/ViewerFacing.h"

using namespace orbit;

namespace {

// [Looks] ---------------------------------------------------------------------------------------

constexpr int kLookCount = 5;      // one look per reachable ball level
constexpr float kRingLean = 55.0f; // degrees a ring leans from the ball's path towards the viewer

const Color kGold = Color::Hex(0xFFD54F);
const Color kSteel = Color::Hex(0x90A4AE);
const Color kRingColor = Color::Hex(0xECEFF1);

GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition = Vector3(),
                  Vector3 localEuler = Vector3(), Vector3 localScale = Vector3::One()) {
    GameObject* child = parent.scene().CreateGameObject(name, &parent);
    child->transform().SetLocalPosition(localPosition);
    child->transform().SetLocalEulerAngles(localEuler);
    child->transform().SetLocalScale(localScale);
    return *child;
}

MeshRenderer& Mesh(GameObject& object, PrimitiveShape shape, Color color) {
    auto* mesh = object.AddComponent<MeshRenderer>();
    mesh->shape = shape;
    mesh->color = color;
    return *mesh;
}

ParticleSystem& Particles(GameObject& object, float duration, Color color, int count, bool playOnAwake) {
    auto* particles = object.AddComponent<ParticleSystem>();
    particles->duration = duration;
    particles->startColor = color;
    particles->maxParticles = count;
    particles->playOnAwake = playOnAwake;
    return *particles;
}

// [Systems] tuning shared by the ready-made templates.
BallSystemTuning SwingingTuning() {
    BallSystemTuning t;
    t.slotCount = 6;
    t.ringCount = 4;
    t.planeYaw = 35.0f; // turned enough to show its treadles, not so far that the far balls shrink
    return t;
}

BallSystemTuning WheelTuning() {
    BallSystemTuning t;
    t.slotCount = 10;
    t.ringCount = 5;
    t.radius = 5.0f;
    t.scale = 0.68f; // ten balls need a little more rim
    t.ballLookSize = 2.95f;
    t.ringLookSize = 2.8f;
    t.mergeAngle = 36.0f;
    return t;
}

// [Slots] ---------------------------------------------------------------------------------------

// One slot: for arm systems the slot sits at the end of its arm; for the wheel the slot turns
// itself about the centre and its looks sit at the rim.
BallController* BuildSlot(GameObject& parent, int index, float angle, BallSystemKind kind,
                          const BallSystemTuning& t) {
    const bool wheel = kind == BallSystemKind::Wheel;
    GameObject* slotObject;
    Vector3 rim; // where the ball sits in the slot's own frame
    if (wheel) {
        slotObject = &Child(parent, "Slot" + std::to_string(index), Vector3(), Vector3(0, 0, angle));
        rim = Vector3(0, t.radius, 0);
    } else {
        GameObject& arm = Child(parent, "Arm" + std::to_string(index), Vector3(), Vector3(0, 0, angle));
        slotObject = &Child(arm, "Slot" + std::to_string(index), Vector3(0, t.radius, 0));
        rim = Vector3();
    }
    BallController* slot = wheel ? slotObject->AddComponent<RopelessBallController>()
                                 : slotObject->AddComponent<BallController>();
    slot->isRopeless = wheel;
    slot->hasNoTrail = wheel;
    slotObject->SetLayer(BallLayers::kBall);

    for (int level = 1; level <= kLookCount; ++level) {
        GameObject& look =
            Child(*slotObject, "Level" + std::to_string(level), rim, Vector3(),
                  Vector3::One() * t.ballLookSize * (0.9f + 0.05f * static_cast<float>(level)));
        Mesh(look, PrimitiveShape::Sphere, BallColor(level)).glow = 0.1f * static_cast<float>(level);
        if (wheel) look.AddComponent<Animator>(); // "mergeTr"
        look.SetActive(false);
        slot->ballLevels().push_back(&look);
    }
    if (!wheel) {
        GameObject& rope = Child(*slotObject, "Rope", Vector3(0, -t.radius * 0.5f, 0), Vector3(),
                                 Vector3(0.2f, t.radius * 0.5f, 0.2f));
        Mesh(rope, PrimitiveShape::Cylinder, kSteel);
        rope.SetActive(false);
        slot->rope() = &rope;
        auto* trail = slotObject->AddComponent<TrailRenderer>();
        trail->color = BallColor(1);
        trail->startWidth = 0.6f;
        trail->SetEnabled(false);
    }
    auto* collider = slotObject->AddComponent<SphereCollider>();
    collider->center = rim;
    collider->radius = t.ballRadius;
    collider->orbitPivot = &parent.transform(); // the hub: its spin carries the ball
    collider->SetEnabled(false);
    slot->ballCollider() = collider;
    auto* trigger = slotObject->AddComponent<BallTrigger>();
    trigger->ballController() = slot;
    if (wheel) {
        slotObject->AddComponent<Animator>(); // "tr1" / "tr-1"
        slotObject->AddComponent<WheelBallController>();
    }
    return slot;
}

// [Rings] ---------------------------------------------------------------------------------------

BallCircle* AddCircle(GameObject& ring, RingKind kind) {
    switch (kind) {
    case RingKind::FullRing:
        return ring.AddComponent<FullRingCircle>();
    case RingKind::Pedal:
    case RingKind::Treadle:
        return ring.AddComponent<PlaneCircle>();
    case RingKind::WheelSlot:
        return ring.AddComponent<WheelBallCircle>();
    case RingKind::Plain:
        break;
    }
    return ring.AddComponent<BallCircle>();
}

// Showing order: spread around the circle, so the first rings are far apart.
std::vector<float> RingAngles(int count) {
    std::vector<float> angles;
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const int slot = (i % 2 == 0) ? i / 2 : (count + 1) / 2 + i / 2;
        angles.push_back(15.0f + step * static_cast<float>(slot));
    }
    return angles;
}

BallCircle* BuildRing(GameObject& frame, int index, float angle, RingKind kind, int systemIndexHint,
                      const BallSystemTuning& t) {
    const float rad = angle * Mathf::kDeg2Rad;
    GameObject& ring =
        Child(frame, "Ring" + std::to_string(index),
              Vector3(-t.radius * std::sin(rad), t.radius * std::cos(rad), 0), Vector3(0, 0, angle));
    ring.SetLayer(BallLayers::kRing);
    // The ring's look is its first child.
    GameObject& look =
        Child(ring, "Look", Vector3(), Vector3(0, 0, 90), Vector3(t.ringLookSize, 0.6f, t.ringLookSize));
    switch (kind) {
    case RingKind::Pedal:
        Mesh(look, PrimitiveShape::Cube, kRingColor).glow = 0.2f;
        look.transform().SetLocalScale(Vector3(3.75f, 0.75f, 1.9f));
        break;
    case RingKind::Treadle:
        Mesh(look, PrimitiveShape::Plane, kRingColor);
        look.transform().SetLocalScale(Vector3(0.38f, 1.0f, 0.38f));
        break;
    default:
        // A torus turned to the ball's path alone is edge-on to the player at the top and bottom of
        // the circle; leaning it towards the viewer keeps it a ring at every angle, while the ball
        // still runs through it.
        Mesh(look, PrimitiveShape::Torus, kRingColor).glow = 0.3f;
        look.transform().SetLocalEulerAngles(Vector3(0, kRingLean, 90));
        break;
    }
    look.AddComponent<Animator>(); // "tr"
    GameObject& incomeUI = Child(ring, "IncomeUI", Vector3(), Vector3(0, 180, 0), Vector3::One() * 0.03f);

    BallCircle* circle = AddCircle(ring, kind);
    circle->textAnimationDuration() = t.textAnimationDuration;
    circle->textAnimationEase() = t.textAnimationEase;
    circle->inComeUI() = &incomeUI.transform();
    circle->incomeTextTemplate = &IncomeTextPrefab();
    circle->incomeFactorList().assign(t.incomeFactors.begin(), t.incomeFactors.end());
    circle->ballCircleParticle() = &IncomeParticlePrefab();
    circle->incomeUpgradeParticle = &UpgradeParticlePrefab();
    circle->particleDuration() = t.particleDuration;

    auto* box = ring.AddComponent<BoxCollider>();
    box->size = Vector3(t.ringThickness, 2.4f * t.ballRadius + 0.4f, 2.4f * t.ballRadius + 0.4f);

    CircleTriggerController* reaction = nullptr;
    switch (kind) {
    case RingKind::Pedal:
        reaction = ring.AddComponent<PedalController>();
        break;
    case RingKind::Treadle: {
        auto* treadle = ring.AddComponent<TreadleController>();
        GameObject& dust = Child(ring, "TreadleDust");
        treadle->triggerParticle = &Particles(dust, 0.4f, kRingColor, 12, false);
        reaction = treadle;
        break;
    }
    default:
        reaction = ring.AddComponent<CircleController>();
        break;
    }
    reaction->systemIndex() = systemIndexHint;
    ring.SetActive(false); // hidden until its adder shows it
    return circle;
}

// [Systems] -------------------------------------------------------------------------------------

void BuildSystem(GameObject& root, BallSystemKind kind, RingKind rings, const BallSystemTuning& t) {
    auto* system = root.AddComponent<BallSystem>();
    root.transform().SetLocalScale(Vector3::One() * t.scale);
    GameObject& frame = Child(root, "Frame", Vector3(), Vector3(0, t.planeYaw, 0));
    GameObject& hub = Child(frame, "Hub");
    Mesh(Child(hub, "HubLook", Vector3(), Vector3(90, 0, 0), Vector3(1.2f, 0.4f, 1.2f)),
         PrimitiveShape::Cylinder, kSteel);

    auto* mover = hub.AddComponent<BallMover>();
    mover->rotateVector = Vector3(0, 0, 1); // spin in the frame's plane
    mover->isRotatingOneSide() = kind != BallSystemKind::Swinging;
    mover->changeDirectionFriction() = t.changeDirectionFriction;
    // The tracked object rides at the tip of the first arm.
    GameObject& tracker = Child(hub, "DirectionTracker", Vector3(0, t.radius, 0));
    mover->ballSpeedDirectionChanger() = tracker.AddComponent<BallSpeedDirectionChanger>();

    BallAdder* adder =
        kind == BallSystemKind::Wheel ? root.AddComponent<WheelBallAdder>() : root.AddComponent<BallAdder>();
    if (auto* wheel = dynamic_cast<WheelBallAdder*>(adder)) wheel->rotateMode = t.wheelRotateMode;
    adder->mergeParticleSystem = &MergeParticlePrefab();
    adder->mergeAngle() = t.mergeAngle;
    adder->mergeDuration() = t.mergeDuration;
    adder->mergeCombineEase() = t.mergeCombineEase;
    adder->mergeReleaseEase() = t.mergeReleaseEase;
    for (int i = 0; i < t.slotCount; ++i)
        adder->ballList().push_back(
            BuildSlot(hub, i, 360.0f * static_cast<float>(i) / static_cast<float>(t.slotCount), kind, t));

    auto* circles = root.AddComponent<BallCircleAdder>();
    const std::vector<float> angles = RingAngles(t.ringCount);
    for (int i = 0; i < t.ringCount; ++i)
        circles->ballCircleList().push_back(
            BuildRing(frame, i, angles[static_cast<std::size_t>(i)], rings, 0, t));

    system->ballAdder = adder;
    system->ballMover = mover;
    system->ballCircleAdder = circles;
    root.SetActive(false); // only the controller activates systems
}

// Gives every reaction of a built system its index in the level's list.
void SetSystemIndex(GameObject& root, int index) {
    for (auto* reaction : root.GetComponentsInChildren<CircleTriggerController>(true))
        reaction->systemIndex() = index;
    for (auto* reaction : root.GetComponentsInChildren<BallTriggerController>(true))
        reaction->systemIndex() = index;
}

} // namespace

BallSystemTuning::BallSystemTuning() : incomeFactors(DefaultIncomeFactors()) {}

std::array<float, 20> DefaultIncomeFactors() {
    std::array<float, 20> factors{};
    for (int i = 0; i < 20; ++i)
        factors[static_cast<std::size_t>(i)] = 1.0f + 0.5f * static_cast<float>(i);
    return factors;
}

orbit::Prefab MakeBallSystemPrefab(std::string name, BallSystemKind kind, RingKind rings,
                                   const BallSystemTuning& tuning) {
    return Prefab(std::move(name),
                  [kind, rings, tuning](GameObject& root) { BuildSystem(root, kind, rings, tuning); });
}

const Prefab& OneSidedSystemPrefab() {
    static const Prefab kPrefab =
        MakeBallSystemPrefab("OneSidedSystem", BallSystemKind::OneSided, RingKind::Plain);
    return kPrefab;
}
const Prefab& FullRingSystemPrefab() {
    static const Prefab kPrefab =
        MakeBallSystemPrefab("FullRingSystem", BallSystemKind::OneSided, RingKind::FullRing);
    return kPrefab;
}
const Prefab& PedalSystemPrefab() {
    static const Prefab kPrefab =
        MakeBallSystemPrefab("PedalSystem", BallSystemKind::OneSided, RingKind::Pedal);
    return kPrefab;
}
const Prefab& SwingingSystemPrefab() {
    static const Prefab kPrefab =
        MakeBallSystemPrefab("SwingingSystem", BallSystemKind::Swinging, RingKind::Treadle, SwingingTuning());
    return kPrefab;
}
const Prefab& WheelSystemPrefab() {
    static const Prefab kPrefab =
        MakeBallSystemPrefab("WheelSystem", BallSystemKind::Wheel, RingKind::WheelSlot, WheelTuning());
    return kPrefab;
}

// [Looks] shared with tests ------------------------------------------------------------------------

Color BallColor(int level) {
    // Apart in hue and lightness, so they stay apart under every kind of colour blindness: light
    // sky, deep green, yellow, vermilion, dark purple; the special ball is near-black in gold.
    switch (level) {
    case 1:
        return Color::Hex(0x56B4E9);
    case 2:
        return Color::Hex(0x007A5A);
    case 3:
        return Color::Hex(0xF0E442);
    case 4:
        return Color::Hex(0xD55E00);
    case 5:
        return Color::Hex(0x7B3F9E);
    default:
        return SpecialBallColor();
    }
}

Color SpecialBallColor() {
    return Color::Hex(0x1E1A2B);
}

// [Effects] -------------------------------------------------------------------------------------

const Prefab& IncomeTextPrefab() {
    static const Prefab kPrefab("IncomeText", [](GameObject& root) {
        auto* text = root.AddComponent<TextMesh>();
        text->color = kGold;
        text->characterSize = 28.0f; // about a third of a ball, twice that as it grows
        text->fontSize = 64;
    });
    return kPrefab;
}

const Prefab& IncomeParticlePrefab() {
    static const Prefab kPrefab("IncomeParticle",
                                [](GameObject& root) { Particles(root, 0.5f, kGold, 16, true); });
    return kPrefab;
}

const Prefab& UpgradeParticlePrefab() {
    static const Prefab kPrefab("UpgradeParticle", [](GameObject& root) {
        Particles(root, 0.8f, Color::Hex(0x69F0AE), 30, true);
        Particles(Child(root, "Sparks"), 0.6f, Color::White(), 12, true);
    });
    return kPrefab;
}

const Prefab& MergeParticlePrefab() {
    static const Prefab kPrefab("MergeParticle",
                                [](GameObject& root) { Particles(root, 1.0f, Color::White(), 24, true); });
    return kPrefab;
}

const Prefab& SpecialBallPrefab() {
    static const Prefab kPrefab("SpecialBall", [](GameObject& root) {
        // Dark, apart from every ball colour whatever the player's colour vision, with a gold star
        // (drawn by the window) inside a lit gold ring held leaning towards the viewer, turning: a
        // shape no plain ball has, so it reads as special on the smallest screen. The ring's inner
        // edge touches the ball, so it widens the ball little.
        Mesh(root, PrimitiveShape::Sphere, SpecialBallColor()).emissionColor =
            Color(kGold.r * 0.08f, kGold.g * 0.08f, kGold.b * 0.08f);
        GameObject& turn = Child(root, "RingTurn");
        turn.AddComponent<ViewerFacing>();
        MeshRenderer& ring = Mesh(Child(turn, "Ring", Vector3(), Vector3(), Vector3::One() * 1.25f),
                                  PrimitiveShape::Torus, kGold);
        ring.emissionColor = Color(kGold.r * 0.6f, kGold.g * 0.6f, kGold.b * 0.6f);
        ring.glow = 1.0f;
        // The slice's trigger finds the slot above its parent. Its collider sits on a layer that
        // meets no ring: the slot's own trigger already credits the special ball's passes.
        GameObject& slice = Child(root, "Slice");
        slice.SetLayer(BallLayers::kSpecialSlice);
        slice.AddComponent<SphereCollider>()->radius = 0.5f;
        slice.AddComponent<SpecialSliceTrigger>();
        Particles(Child(root, "Shine"), 1.0f, kGold, 20, true).looping = true;
    });
    return kPrefab;
}

// [Level helper] --------------------------------------------------------------------------------

BallSystemController* BuildBallSystemController(GameObject& levelRoot,
                                                const std::vector<BallSystemPlacement>& systems) {
    Scene& scene = levelRoot.scene();
    TriggerContacts::SetLayersTouch(BallLayers::kBall, BallLayers::kRing, true);
    std::vector<BallSystem*> list;
    int index = 0;
    for (const BallSystemPlacement& placement : systems) {
        if (!placement.prefab) continue;
        GameObject* root = scene.Instantiate(*placement.prefab, &levelRoot.transform());
        root->SetName(placement.prefab->name() + std::to_string(index));
        root->transform().SetLocalPosition(placement.position);
        root->transform().SetLocalEulerAngles(placement.eulerAngles);
        SetSystemIndex(*root, index);
        list.push_back(root->GetComponent<BallSystem>());
        ++index;
    }
    GameObject* object = scene.CreateGameObject("BallSystemController", &levelRoot);
    object->SetActive(false); // wire first; the controller loads when it wakes
    auto* controller = object->AddComponent<BallSystemController>();
    controller->ballSystems() = list;
    controller->specialBallModel = &SpecialBallPrefab();
    object->SetActive(true);
    return controller;
}
