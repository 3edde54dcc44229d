#pragma once
// One income ring of a ball system. It owns its income factor per ring level, shows the income
// text and effect of each credited pass, plays the level-up effect and announces the pass to the
// ring-side reactions. The variants differ only in how they lay the income effect. Texts and
// effects are plain records (FloatingTexts, ParticleBursts), not pooled objects: a busy level
// credits a few passes a frame. A ring that goes takes its own along.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/tween/Ease.h"

namespace orbit {
class GameObject;
class Transform;
} // namespace orbit

class BallCircle : public orbit::Component {
public:
    // Raised once per credited pass with the transform of the ring's look.
    orbit::Event<orbit::Transform*> OnCircleTriggered;

    // --- Editor values -----------------------------------------------------------------------
    float& textAnimationDuration() { return _textAnimationDuration; }
    float textAnimationDuration() const { return _textAnimationDuration; }
    orbit::Ease& textAnimationEase() { return _textAnimationEase; }
    orbit::Ease textAnimationEase() const { return _textAnimationEase; }
    orbit::Transform*& inComeUI() { return _inComeUI; }
    orbit::Transform* inComeUI() const { return _inComeUI; }
    std::vector<float>& incomeFactorList() { return _incomeFactorList; }
    const std::vector<float>& incomeFactorList() const { return _incomeFactorList; }
    const orbit::Prefab*& ballCircleParticle() { return _ballCircleParticle; }
    const orbit::Prefab* ballCircleParticle() const { return _ballCircleParticle; }
    float& particleDuration() { return _particleDuration; }
    float particleDuration() const { return _particleDuration; }
    const orbit::Prefab* incomeTextTemplate = nullptr;    // the income text (a TextMesh)
    const orbit::Prefab* incomeUpgradeParticle = nullptr; // the level-up effect

    float GetIncomeFactor() const;
    void PlayBallCircleAnimation(int incomeAmount);
    void SetBallCircleLevel(int level, bool isUpgrade);
    void TriggerCircle();

    int currentBallCircleLevel() const { return _currentBallCircleLevel; }
    orbit::GameObject* CurrentCircleObject();

protected:
    void OnDisable() override;

    virtual void PlayIncomeParticle();
    // Plays the income effect at the ring's world position for its duration, turned by `rotation`,
    // `scale` times the template's size; nothing without a template.
    void PlayIncomeBurst(const orbit::Quaternion& rotation, float scale = 1.0f);

private:
    // Editor values: the scene's builder sets them through the accessors above.
    float _textAnimationDuration = 0.5f;                   // growth of the income text
    orbit::Ease _textAnimationEase = orbit::Ease::OutQuad; // its easing
    orbit::Transform* _inComeUI = nullptr;                 // parent of the income texts
    std::vector<float> _incomeFactorList;                  // entry L-1 serves ring level L (20+)
    const orbit::Prefab* _ballCircleParticle = nullptr;    // the income effect
    float _particleDuration = 1.0f;                        // seconds until an effect goes back

    void PlayIncomeTextAnimation(int incomeAmount);
    void DisableAllCircleLevels();

    orbit::GameObject* _currentCircleObject = nullptr; // the first child, looked up on first use
    int _currentBallCircleLevel = 0;
};
