/*
 * Runs one income ring: SetBallCircleLevel shows its look and stores the level, and that level
 * then picks the income factor. A credited pass is answered by a text and a burst, and separately
 * by an event for listeners. Texts and bursts are started with this ring as their owner, which is
 * how OnDisable finds them again.
 */
#include "game/balls/BallCircle.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/effects/FloatingTexts.h"
#include "engine/effects/ParticleBursts.h"

using namespace orbit;

GameObject* BallCircle::CurrentCircleObject() {
    // Without a child nothing is cached, so the lookup is tried again on the next call.
    if (!_currentCircleObject && transform().childCount() > 0)
        _currentCircleObject = &transform().GetChild(0)->gameObject();
    return _currentCircleObject;
}

// Levels count from 1, so level 3 reads entry 2. Level 0, held until a level is set, gives index
// -1 and so 0.
float BallCircle::GetIncomeFactor() const {
    const int i = _currentBallCircleLevel - 1;
    if (i < 0 || i >= static_cast<int>(_incomeFactorList.size())) return 0.0f; // a hidden ring earns nothing
    return _incomeFactorList[static_cast<std::size_t>(i)];
}

void BallCircle::PlayBallCircleAnimation(int incomeAmount) {
    if (!Application::isDrawn()) return;
    PlayIncomeTextAnimation(incomeAmount);
    PlayIncomeParticle();
}

void BallCircle::TriggerCircle() {
    // Listeners must accept null, which a ring without a look passes on.
    if (!OnCircleTriggered.HasSubscribers()) return;
    GameObject* look = CurrentCircleObject();
    OnCircleTriggered.Invoke(look ? &look->transform() : nullptr);
}

void BallCircle::PlayIncomeTextAnimation(int incomeAmount) {
    if (!incomeTextTemplate || !_inComeUI) return;
    std::string text(1, '+');
    text.append(std::to_string(incomeAmount));
    FloatingTexts::Show(*incomeTextTemplate, *_inComeUI, 30.0f, std::move(text), 2.0f, _textAnimationDuration,
                        _textAnimationEase, this);
}

void BallCircle::PlayIncomeBurst(const Quaternion& rotation, float scale) {
    if (!_ballCircleParticle) return;
    ParticleBursts::Play(*_ballCircleParticle, transform().position(), rotation, scale, _particleDuration,
                         this);
}

void BallCircle::PlayIncomeParticle() {
    PlayIncomeBurst(Quaternion::Identity());
}

void BallCircle::OnDisable() {
    // A ring that goes (a level change takes its system away) takes its texts and effects along.
    Scene& scene = gameObject().scene();
    scene.GetSystem<FloatingTexts>().TakeBack(this);
    scene.GetSystem<ParticleBursts>().TakeBack(this);
}

void BallCircle::DisableAllCircleLevels() {
    if (GameObject* look = CurrentCircleObject()) look->SetActive(false);
}

void BallCircle::SetBallCircleLevel(int level, bool isUpgrade) {
    DisableAllCircleLevels();
    if (GameObject* look = CurrentCircleObject()) look->SetActive(true);
    // Stored before the early return, so the income factor changes even when no effect is played.
    _currentBallCircleLevel = level;
    if (!isUpgrade || !incomeUpgradeParticle || !Application::isDrawn()) return;
    // The offset follows the ring's own up axis, so the effect stays beneath a tilted ring.
    ParticleBursts::Play(*incomeUpgradeParticle, transform().position() - transform().up() * 0.42f,
                         transform().rotation(), 1.0f, _particleDuration, this);
}
