/*
 * Fills and empties a row of ball slots and merges three equal balls in two tweened turns.
 * CanMergeBalls picks the triple and its level, and MergeBalls then swings the three arms
 * together. When that turn ends, CreateMergedBall leaves one ball of the next level, and when the
 * return turn ends, OnCreateMergeBallComplete opens the row again. The _isMerging flag spans both
 * turns and keeps the stored triple, level and arm angles unchanged while the callbacks still need
 * them.
 */
#include "game/balls/BallAdder.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallController.h"
#include "game/core/BallServices.h"
#include "game/core/EventManager.h"

using namespace orbit;

namespace {

Transform* ArmOf(BallController* slot) {
    return slot ? slot->transform().parent() : nullptr;
}

} // namespace

void BallAdder::Awake() {
    for (BallController* slot : _ballList)
        if (slot) slot->SetOwnerAdder(this);
}

// Refuses during a merge because the count is lowered before the slots are emptied: in a full row
// of 6 it already reads 4 while no slot is free.
bool BallAdder::CanAddBall() const {
    return currentBallCount < static_cast<int>(_ballList.size()) && !_isMerging;
}

// Searches from the highest slot down for the lowest level that occurs three times, and stores the
// result for MergeBalls. With levels 1,1,1,2,2,2 it first takes slots 5,4,3 at level 2, then
// replaces them with 2,1,0 at level 1. The early return leaves the stored triple alone, since a
// running merge still reads it.
bool BallAdder::CanMergeBalls() {
    if (currentBallCount < 3 || _isMerging) return false;
    _mergeLevel = std::numeric_limits<int>::max();
    bool found = false;
    const int n = static_cast<int>(_ballList.size());
    for (int i = n - 1; i >= 1; --i) {
        BallController* a = _ballList[static_cast<std::size_t>(i)];
        if (!a || !a->IsBallEnabled()) continue;
        const int level = a->GetCurrentBallLevel();
        // Only a strictly lower level can replace a triple already found. Special balls hold level
        // 6, so the top-level test drops them as well.
        if (level >= MaxBallLevel || level >= _mergeLevel) continue;
        for (int j = i - 1; j >= 0; --j) {
            BallController* b = _ballList[static_cast<std::size_t>(j)];
            if (!b || !b->IsBallEnabled() || b->GetCurrentBallLevel() != level) continue;
            // Only this innermost loop stops at a match; the middle loop goes on and can overwrite
            // the tuple. Four equal balls in slots 0 to 3 give 3,2,1 first and end as 3,1,0.
            for (int k = j - 1; k >= 0; --k) {
                BallController* c = _ballList[static_cast<std::size_t>(k)];
                if (c && c->IsBallEnabled() && c->GetCurrentBallLevel() == level) {
                    _mergeLevel = level;
                    _currentMergeTuple = {a, b, c};
                    found = true;
                    break;
                }
            }
        }
    }
    return found;
}

// The tuple is kept after a failed test (and a test can be old by the time a merge runs): a merge
// of balls that no longer make a triple below the top level would destroy them.
bool BallAdder::TupleStillMerges() const {
    // A search that finds nothing leaves the level at the largest int, so this line also rejects
    // the old tuple after such a search.
    if (_mergeLevel >= MaxBallLevel) return false;
    for (const BallController* ball : _currentMergeTuple)
        if (!ball || !ball->IsBallEnabled() || ball->GetCurrentBallLevel() != _mergeLevel) return false;
    return true;
}

BallController* BallAdder::FindEmptySlot() const {
    for (BallController* slot : _ballList)
        if (slot && !slot->IsBallEnabled()) return slot;
    return nullptr;
}

void BallAdder::AddBall() {
    BallController* slot = FindEmptySlot();
    if (!slot) return;
    // EnableBall marks the slot as occupied, so the next FindEmptySlot passes it by and the count
    // must rise with it.
    slot->EnableBall();
    ++currentBallCount;
    OpenLastBallTrail();
}

void BallAdder::AddSpecialBall(int specialBallDuration) {
    BallController* slot = FindEmptySlot();
    if (!slot) return;
    slot->EnableSpecialBall(6, specialBallDuration);
    ++currentBallCount;
}

void BallAdder::AddBallWithLevel(int ballLevel) {
    BallController* slot = FindEmptySlot();
    if (!slot) return;
    slot->EnableBall();
    slot->SetBallLevel(ballLevel);
    // The last argument is an index, so level 3 passes 2. The level is set first because the
    // effect becomes a child of that level's look, which has to be active for the effect to show.
    slot->SetBallParticle(mergeParticleSystem, Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(6, 6, 6),
                          ballLevel - 1);
    ++currentBallCount;
    OpenLastBallTrail();
}

void BallAdder::OnSpecialBallEnded(BallController& slot) {
    (void)slot;
    if (currentBallCount > 0) --currentBallCount;
}

void BallAdder::MergeBalls() {
    Transform* arm0 = ArmOf(_currentMergeTuple[0]);
    Transform* arm1 = ArmOf(_currentMergeTuple[1]);
    Transform* arm2 = ArmOf(_currentMergeTuple[2]);
    // The tuple starts out as nulls, which give null arms, so a call without an earlier search
    // changes nothing.
    if (_isMerging || !arm0 || !arm1 || !arm2 || !TupleStillMerges()) return; // no successful test before
    _isMerging = true;
    // Three balls become one. The count drops here, although the two slots stay occupied until the
    // gathering turn ends.
    currentBallCount -= 2;
    const Vector3 e = arm2->localEulerAngles();
    // All three arms share one target, the receiving arm's angles plus the merge angle: with that
    // arm at z 40 and an angle of 30, they meet at 70.
    const Vector3 target(e.x, e.y, e.z + _mergeAngle);
    // Saved before the tweens move the arms, so that CreateMergedBall can put the two emptied arms
    // back.
    _checkingBallLocalEuler = arm0->localEulerAngles();
    _middleBallLocalEuler = arm1->localEulerAngles();
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(
        Tweens::RotateLocal(*arm0, target, _mergeDuration, RotateMode::Fast).SetEase(_mergeCombineEase));
    sequence.Join(
        Tweens::RotateLocal(*arm1, target, _mergeDuration, RotateMode::Fast).SetEase(_mergeCombineEase));
    sequence.Join(
        Tweens::RotateLocal(*arm2, target, _mergeDuration, RotateMode::Fast).SetEase(_mergeCombineEase));
    sequence.OnComplete([this] { CreateMergedBall(); });
}

void BallAdder::CreateMergedBall() {
    BallController* checking = _currentMergeTuple[0];
    BallController* middle = _currentMergeTuple[1];
    BallController* receiving = _currentMergeTuple[2];
    checking->DisableBall();
    middle->DisableBall();
    // Must run before SetBallLevel, because it uses the ball's stored level as the index of the
    // next look. After the level change the effect would land one look too high.
    receiving->SetMergedBall(mergeParticleSystem, Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(6, 6, 6));
    receiving->SetBallLevel(_mergeLevel + 1);
    if (EventManager::OnBallMerged.HasSubscribers()) EventManager::OnBallMerged.Invoke(_mergeLevel + 1);
    Transform* arm2 = ArmOf(receiving);
    const Vector3 e = arm2->localEulerAngles();
    // Both slots are already empty, so their arms go back with a duration of zero while only the
    // receiving arm visibly turns.
    Tweens::RotateLocal(*ArmOf(checking), _checkingBallLocalEuler, 0.0f, RotateMode::Fast);
    Tweens::RotateLocal(*ArmOf(middle), _middleBallLocalEuler, 0.0f, RotateMode::Fast);
    Tweens::RotateLocal(*arm2, Vector3(e.x, e.y, e.z - _mergeAngle), _mergeDuration, RotateMode::Fast)
        .SetEase(_mergeReleaseEase)
        .OnComplete([this] { OnCreateMergeBallComplete(); });
}

void BallAdder::OnCreateMergeBallComplete() {
    // Cleared before the announcement, because the button tests it triggers would otherwise still
    // find a merge running.
    _isMerging = false;
    AnnounceCurrency();
    OpenLastBallTrail();
}

void BallAdder::AnnounceCurrency() {
    BallServices::AnnounceCurrency();
}

BallController* BallAdder::GetLastBall() const {
    for (int i = static_cast<int>(_ballList.size()) - 1; i >= 0; --i) {
        BallController* slot = _ballList[static_cast<std::size_t>(i)];
        if (slot && slot->IsBallEnabled()) return slot;
    }
    // With no ball in the row this falls back to the first slot, which may be empty or null; the
    // caller handles null.
    return _ballList.empty() ? nullptr : _ballList.front();
}

void BallAdder::OpenLastBallTrail() {
    // Closing comes before opening, so a ball that stays the last one ends with its trail on.
    if (currentLastBall) currentLastBall->CloseTrailEffect();
    currentLastBall = GetLastBall();
    if (currentLastBall) currentLastBall->OpenTrailEffect();
}

BallStats BallAdder::GetBallStats() const {
    BallStats stats;
    for (const BallController* slot : _ballList) {
        if (!slot || slot->isSpecialBall) continue;
        // An emptied slot keeps its old level, so emptiness has to be written as 0, the value
        // GenerateBallsOnReset skips.
        stats.ballLevels.push_back(slot->IsBallEnabled() ? slot->GetCurrentBallLevel() : 0);
    }
    return stats;
}

// Expects an empty row, since it adds to the current count. Entries beyond the number of slots are
// ignored.
void BallAdder::GenerateBallsOnReset(const BallStats& ballStats) {
    const int n = static_cast<int>(_ballList.size());
    for (int i = 0; i < static_cast<int>(ballStats.ballLevels.size()) && i < n; ++i) {
        const int level = ballStats.ballLevels[static_cast<std::size_t>(i)];
        BallController* slot = _ballList[static_cast<std::size_t>(i)];
        if (level == 0 || !slot) continue;
        // EnableBall resets the level to 1, so the saved level has to be set after it.
        slot->EnableBall();
        ++currentBallCount;
        slot->SetBallLevel(level);
    }
}
