/*
 * Merges three balls into one in a chain of callbacks: MergeBalls plays the gathering sequence,
 * CreateMergedBall swaps the result in, and OnCreateMergeBallComplete ends the merge after the
 * release turn. The three slots of _currentMergeTuple, _mergeLevel and the saved poses are shared
 * by these steps, so they must stay unchanged until the swap is done. The third slot is kept and
 * becomes the merged ball; the other two are emptied and sent home.
 */
#include "game/balls/WheelBallAdder.h"

#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallController.h"
#include "game/core/EventManager.h"

using namespace orbit;

void WheelBallAdder::MergeBalls() {
    BallController* a = _currentMergeTuple[0];
    BallController* b = _currentMergeTuple[1];
    BallController* c = _currentMergeTuple[2];
    if (_isMerging || !a || !b || !c) return; // no successful test before
    // Stays set until the release turn has finished, so a second call in between returns at the
    // test above.
    _isMerging = true;
    // Three balls become one. The count drops at the start, so code reading it during the
    // animation already sees the result.
    currentBallCount -= 2;
    Transform& ta = a->transform();
    Transform& tb = b->transform();
    Transform& tc = c->transform();
    // The poses of A and B are saved before any tween moves them, because CreateMergedBall puts
    // both back from these values.
    _checkingBallLocalEuler = ta.localEulerAngles();
    _checkingBallLocalPos = ta.localPosition();
    _middleBallLocalEuler = tb.localEulerAngles();
    _middleBallLocalPos = tb.localPosition();
    const Vector3 e = tc.localEulerAngles();
    // Only z changes. With a merge angle of 40 and C starting at z 80, stage one takes C to 120;
    // stage two then brings A to 80 + 40 = 120 and B to 80 + 80 = 160.
    const auto byAngle = [this](const Vector3& v, float times) {
        return Vector3(v.x, v.y, v.z + times * _mergeAngle);
    };

    Sequence sequence = Tweens::NewSequence();
    // Stage one: the three balls turn together by the merge angle.
    sequence.Append(Tweens::RotateLocal(ta, byAngle(_checkingBallLocalEuler, 1), _mergeDuration, rotateMode)
                        .SetEase(_mergeCombineEase));
    sequence.Join(Tweens::RotateLocal(tb, byAngle(_middleBallLocalEuler, 1), _mergeDuration, rotateMode)
                      .SetEase(_mergeCombineEase));
    sequence.Join(
        Tweens::RotateLocal(tc, byAngle(e, 1), _mergeDuration, rotateMode).SetEase(_mergeCombineEase));
    // Stage two: A gathers where C arrived, B one step beyond it.
    sequence.Append(
        Tweens::RotateLocal(ta, byAngle(e, 1), _mergeDuration + 0.5f, rotateMode).SetEase(Ease::InOutBack));
    sequence.Join(
        Tweens::RotateLocal(tb, byAngle(e, 2), _mergeDuration + 0.5f, rotateMode).SetEase(Ease::InOutBack));
    // The swap waits for the whole sequence, so the balls are disabled only after they have
    // gathered.
    sequence.OnComplete([this] { CreateMergedBall(); });
}

void WheelBallAdder::CreateMergedBall() {
    BallController* a = _currentMergeTuple[0];
    BallController* b = _currentMergeTuple[1];
    BallController* c = _currentMergeTuple[2];
    // A and B are emptied before their transforms jump back below, so the jump moves no visible
    // ball.
    a->DisableBall();
    b->DisableBall();
    c->SetMergedBall(mergeParticleSystem, Vector3(0.29f, 0.73f, -4.11f), Vector3(-90.0f, 226.0f, 118.3f),
                     Vector3(2.24f, 2.4f, 2.24f));
    c->SetBallLevel(_mergeLevel + 1);
    if (EventManager::OnBallMerged.HasSubscribers()) EventManager::OnBallMerged.Invoke(_mergeLevel + 1);
    // Read after stage one has turned C, so taking the merge angle off again returns C to its
    // starting angle: 120 - 40 = 80 in the example above.
    const Vector3 e = c->transform().localEulerAngles();
    // Put the two emptied balls back at once, exactly where they stood.
    a->transform().SetLocalEulerAngles(_checkingBallLocalEuler);
    a->transform().SetLocalPosition(_checkingBallLocalPos);
    b->transform().SetLocalEulerAngles(_middleBallLocalEuler);
    b->transform().SetLocalPosition(_middleBallLocalPos);
    if (GameObject* look = c->GetCurrentBall())
        if (auto* animator = look->GetComponent<Animator>()) animator->SetTrigger("mergeTr");
    Tweens::RotateLocal(c->transform(), Vector3(e.x, e.y, e.z - _mergeAngle), _mergeDuration,
                        RotateMode::Fast)
        .SetEase(_mergeReleaseEase)
        .SetDelay(0.2f)
        .OnComplete([this] { OnCreateMergeBallComplete(); });
}

// The flag is cleared before the announcement, so listeners that test for another merge are not
// turned away by this one.
void WheelBallAdder::OnCreateMergeBallComplete() {
    _isMerging = false;
    AnnounceCurrency();
    OpenLastBallTrail();
}
