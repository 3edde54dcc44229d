#include "game/balls/BallCircle.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Quaternion.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/BallServices.h"
#include "game/core/Helpers.h"

using namespace orbit;

GameObject* BallCircle::CurrentCircleObject() {
    if (!_currentCircleObject && transform().childCount() > 0)
        _currentCircleObject = &transform().GetChild(0)->gameObject();
    return _currentCircleObject;
}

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
    if (!OnCircleTriggered.HasSubscribers()) return;
    GameObject* look = CurrentCircleObject();
    OnCircleTriggered.Invoke(look ? &look->transform() : nullptr);
}

void BallCircle::PlayIncomeTextAnimation(int incomeAmount) {
    if (!_incomeTextTemplate) return;
    GameObject* text = ObjectPool::Spawn(*_incomeTextTemplate, _inComeUI);
    if (!text) return;
    Transform& t = text->transform();
    if (Transform* camera = BallServices::MainCamera()) {
        // Looks at the point "own position minus the camera's position", world up as up.
        const Vector3 point = t.position() - camera->position();
        const Vector3 forward = point - t.position();
        if (forward.SqrMagnitude() > 0.0f) t.SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
    }
    if (auto* mesh = text->GetComponent<TextMesh>()) {
        mesh->text.assign(1, '+');
        mesh->text.append(std::to_string(incomeAmount));
        mesh->color.a = 1.0f;
    }
    // The tween watches the text, so its callback runs only while the text lives; a plain pointer
    // keeps the callback in the tween's record, with nothing allocated per pass.
    Tweens::Scale(t, Vector3(2.0f, 2.0f, 2.0f), _textAnimationDuration)
        .SetEase(_textAnimationEase)
        .OnComplete([text] { ObjectPool::Return(text); });
    const Vector3 local = t.localPosition();
    t.SetLocalPosition(Vector3(local.x, local.y, 30.0f));
}

GameObject* BallCircle::SpawnIncomeParticle() {
    if (!_ballCircleParticle) return nullptr;
    GameObject* particle = ObjectPool::Spawn(*_ballCircleParticle, nullptr);
    if (particle) particle->transform().SetPosition(transform().position());
    return particle;
}

void BallCircle::StartParticle(GameObject& particle) {
    if (auto* effect = particle.GetComponent<ParticleSystem>()) effect->Play(true); // from time 0
    _particlesOut.emplace_back(&particle);
    StartCoroutine(DisableParticle(Ref<GameObject>(&particle)));
}

void BallCircle::PlayIncomeParticle() {
    GameObject* particle = SpawnIncomeParticle();
    if (!particle) return;
    particle->transform().SetRotation(Quaternion::Identity());
    StartParticle(*particle);
}

Routine BallCircle::DisableParticle(Ref<GameObject> particle) {
    co_await Helpers::GetWait(_particleDuration);
    GameObject* p = particle.Get();
    std::erase_if(_particlesOut, [p](const Ref<GameObject>& out) { return !out.Get() || out.Get() == p; });
    if (p) ObjectPool::Return(p);
}

void BallCircle::OnDisable() {
    std::vector<Ref<GameObject>> out;
    out.swap(_particlesOut);
    for (const Ref<GameObject>& particle : out)
        if (GameObject* p = particle.Get()) ObjectPool::Return(p);
}

void BallCircle::DisableAllCircleLevels() {
    if (GameObject* look = CurrentCircleObject()) look->SetActive(false);
}

void BallCircle::SetBallCircleLevel(int level, bool isUpgrade) {
    DisableAllCircleLevels();
    if (GameObject* look = CurrentCircleObject()) look->SetActive(true);
    _currentBallCircleLevel = level;
    if (!isUpgrade || !incomeUpgradeParticle || !Application::isDrawn()) return;
    GameObject* particle = ObjectPool::Spawn(*incomeUpgradeParticle, nullptr);
    if (!particle) return;
    particle->transform().SetPosition(transform().position() - transform().up() * 0.42f);
    particle->transform().SetRotation(transform().rotation());
    StartParticle(*particle);
}
