/*
 * Builds two kinds of scenery from primitive meshes and, for the flying one, adds a coroutine that
 * repeats its round. The flying object hangs under an anchor, so its start position and path are
 * offsets from the hover centre. AddLevelDecorations places one of each, varied by the level
 * index.
 */
#include "content/level/SceneDecorations.h"

#include "engine/Scene.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/AirSupportAnimationController.h"
#include "game/level/ObjectRotater.h"

using namespace orbit;

namespace {

// What the scene's animation events do with the flying decoration: arrive, hover for a while,
// leave, then come back mirrored.
class AirSupportFlight : public Component {
public:
    AirSupportAnimationController* air = nullptr;
    // Defaults for a component added by hand; AddFlyingDecoration replaces both with shares of the
    // round time.
    float hoverSeconds = 12.0f;
    float pauseSeconds = 6.0f;

    void OnEnable() override { StartCoroutine(Fly()); }
    // The tweens act on the transform, not on this component, so they are ended here or they could
    // go on moving the object after the flight is switched off.
    void OnDisable() override {
        if (air) Tweens::Kill(air->transform());
    }

private:
    // One pass of the loop is one flight. Each stage waits for the one before it, because arrival,
    // hover and return all move the same object.
    Routine Fly() {
        while (air) {
            // Read again on each pass, since MirrorAnimations has run since the last one.
            air->transform().SetLocalPosition(air->GetStartPosition());
            Tween arrive = air->StartArriveAnimation();
            while (arrive.IsActive())
                co_await NextFrame();
            air->StartIdleAnimation();
            co_await WaitForSeconds(hoverSeconds);
            // The hover has to end before the return starts, or two tweens would drive one
            // transform.
            air->idleAnim().Kill();
            Tween leave = air->StartReturnAnimation();
            while (leave.IsActive())
                co_await NextFrame();
            air->MirrorAnimations();
            co_await WaitForSeconds(pauseSeconds);
        }
    }
};

} // namespace

ObjectRotater* AddTurningDecoration(GameObject& parent, Vector3 localPosition, Vector3 rotateVector,
                                    float oneTourDuration) {
    GameObject* object = parent.scene().CreateGameObject("Decoration_Rotating", &parent);
    object->transform().SetLocalPosition(localPosition);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->shape = PrimitiveShape::Cube;
    mesh->color = Color(0.55f, 0.6f, 0.75f);
    object->transform().SetLocalScale(Vector3(1.2f, 0.3f, 1.2f));
    auto* rotater = object->AddComponent<ObjectRotater>();
    rotater->rotateVector = rotateVector;
    rotater->oneTourDuration = oneTourDuration;
    return rotater;
}

AirSupportAnimationController* AddFlyingDecoration(GameObject& parent, Vector3 hoverCentre,
                                                   float roundSeconds) {
    Scene& scene = parent.scene();
    // The controller moves its object about the local origin: the anchor places the hover.
    GameObject* anchor = scene.CreateGameObject("Decoration_AirSupportAnchor", &parent);
    anchor->transform().SetLocalPosition(hoverCentre);
    GameObject* object = scene.CreateGameObject("Decoration_AirSupport", anchor);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->shape = PrimitiveShape::Capsule;
    mesh->color = Color(0.9f, 0.9f, 0.95f);
    object->transform().SetLocalScale(Vector3(0.6f, 0.6f, 1.6f));

    auto* air = object->AddComponent<AirSupportAnimationController>();
    air->startPos() = Vector3(-14.0f, 3.0f, 18.0f);
    air->arriveAnimDuration = 2.5f;
    air->arriveAnimEase = Ease::OutCubic;
    air->idleRotation() = Vector3(0.0f, 90.0f, 0.0f);
    // Points are relative to the anchor and finish at its origin.
    air->path = {Vector3(1.5f, 0.4f, 0.0f), Vector3(0.0f, 0.8f, 1.5f), Vector3(-1.5f, 0.4f, 0.0f),
                 Vector3(0.0f, 0.0f, -1.5f), Vector3(0.0f, 0.0f, 0.0f)};
    air->pathType = PathType::CatmullRom;
    air->pathMode = PathMode::Full3D;
    air->idleEaseType = Ease::Linear;
    air->returnRotation() = Vector3(-10.0f, 150.0f, 0.0f);
    air->returnAnimDuration = 2.5f;
    // Puts the object at the far end of its arrival at once, so it does not sit at the hover
    // centre before the first flight.
    object->transform().SetLocalPosition(air->startPos());

    auto* flight = object->AddComponent<AirSupportFlight>();
    flight->air = air;
    const float moving = air->arriveAnimDuration + air->returnAnimDuration;
    // Time left after arrival and return is split 70 to 30 between hover and pause. For 24
    // seconds, 5 go to moving, and the other 19 become 13.3 of hover and 5.7 of pause. At 5
    // seconds or less both are zero and the round still takes the 5 seconds of movement.
    flight->hoverSeconds = roundSeconds > moving ? (roundSeconds - moving) * 0.7f : 0.0f;
    flight->pauseSeconds = roundSeconds > moving ? (roundSeconds - moving) * 0.3f : 0.0f;
    return air;
}

void AddLevelDecorations(GameObject& levelRoot, int levelIndex) {
    // Even indices put the turning object at x = 7 and the flying one at x = -5; odd indices swap
    // the sides.
    const float side = levelIndex % 2 == 0 ? 1.0f : -1.0f;
    // A turn takes 6, 7 or 8 seconds by index. With the two sides, the combination repeats after
    // six levels.
    AddTurningDecoration(levelRoot, Vector3(7.0f * side, -1.5f, 4.0f), Vector3(0, 1, 0),
                         6.0f + levelIndex % 3);
    AddFlyingDecoration(levelRoot, Vector3(-5.0f * side, 6.0f, 6.0f), 24.0f);
}
