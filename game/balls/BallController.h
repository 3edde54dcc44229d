#pragma once
// One ball slot on an arm of a ball system: empty, holding a ball of level 1 ... 5, or for a while
// a special ball. The slot shows the look of its level, switches rope and trigger collider with the
// ball, tells the income of its ball and shows the merge effect; its adder drives it.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/World.h"

namespace orbit {
class Collider;
class GameObject;
} // namespace orbit

class BallAdder;

class BallController : public orbit::Component {
public:
    // --- Editor values (set by the content builders, never written by code) ------------------
    bool isSpecialBall = false; // true while a special ball is shown
    orbit::GameObject*& rope() { return _rope; }
    orbit::GameObject* rope() const { return _rope; }
    std::vector<orbit::GameObject*>& ballLevels() { return _ballLevels; }
    const std::vector<orbit::GameObject*>& ballLevels() const { return _ballLevels; }
    orbit::Collider*& ballCollider() { return _ballCollider; }
    orbit::Collider* ballCollider() const { return _ballCollider; }
    bool isRopeless = false; // rope operations do nothing
    bool hasNoTrail = false; // trail operations do nothing

    // The pooled copy of the special-ball model while a special ball is shown.
    orbit::Ref<orbit::GameObject> specialBall;

    int GetCurrentBallLevel() const { return _currentBallLevel; }
    bool IsBallEnabled() const { return _isBallEnabled; }
    int GetCurrentBallIncome() const;
    // Special balls shown now, over every slot of the game.
    static int SpecialBallsShown() { return _specialBallsShown.get(); }
    orbit::GameObject* GetCurrentBall() const;

    void SetBallLevel(int level);
    virtual void EnableBall();
    void EnableSpecialBall(int specialBallLevel, int specialBallDuration);
    void DisableBall();
    // ballLevel is an index into _ballLevels, not a level.
    void SetBallParticle(const orbit::Prefab* mergeParticle, orbit::Vector3 pos, orbit::Vector3 localEulerAng,
                         orbit::Vector3 scale, int ballLevel);
    void SetMergedBall(const orbit::Prefab* mergeParticle, orbit::Vector3 pos, orbit::Vector3 localEulerAng,
                       orbit::Vector3 scale);
    void OpenTrailEffect();
    void CloseTrailEffect();

    // The adder that counts this slot as occupied; told when a special ball ends so its count of
    // occupied slots stays exact. Set by the adder when it wakes.
    void SetOwnerAdder(BallAdder* adder);

protected:
    virtual void EnableRope();
    virtual void DisableRope();

    void OnDisable() override;

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::GameObject* _rope = nullptr;          // shown while the slot holds a ball
    std::vector<orbit::GameObject*> _ballLevels; // entry L-1 is the look of level L
    orbit::Collider* _ballCollider = nullptr;    // enabled exactly while the slot holds a ball

    orbit::Routine SpecialBallRoutine(int specialBallDuration, unsigned serial);
    void SetSpecialBallTransform();
    void DisableBallLevels();
    void DisableSpecialBall();

    static inline orbit::HeldValue<int> _specialBallsShown;
    int _currentBallLevel = 1;       // kept when the slot is emptied; 6 while a special ball is shown
    bool _isBallEnabled = false;     // true while the slot holds a ball (normal or special)
    unsigned _specialBallSerial = 0; // which special ball a running timer belongs to
    orbit::Ref<BallAdder> _ownerAdder;
};
