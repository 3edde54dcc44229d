#pragma once
// Owns the row of slots of one ball system: adds balls to the lowest empty slot, finds and animates
// merges of three equal balls, keeps the trail on the last ball and converts the row to and from
// its saved record.
//
// The count of occupied slots always equals the number of occupied slots: a special ball's slot
// tells its adder when the ball ends, and an add that finds no empty slot changes nothing.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "game/balls/BallStats.h"

class BallController;

class BallAdder : public orbit::Component {
public:
    static constexpr int MaxBallLevel = 5;

    // --- Editor values -----------------------------------------------------------------------
    const orbit::Prefab* mergeParticleSystem = nullptr; // merge effect on a merged ball
    float& mergeAngle() { return _mergeAngle; }
    float mergeAngle() const { return _mergeAngle; }
    float& mergeDuration() { return _mergeDuration; }
    float mergeDuration() const { return _mergeDuration; }
    orbit::Ease& mergeCombineEase() { return _mergeCombineEase; }
    orbit::Ease mergeCombineEase() const { return _mergeCombineEase; }
    orbit::Ease& mergeReleaseEase() { return _mergeReleaseEase; }
    orbit::Ease mergeReleaseEase() const { return _mergeReleaseEase; }
    std::vector<BallController*>& ballList() { return _ballList; }
    const std::vector<BallController*>& ballList() const { return _ballList; }

    bool CanAddBall() const;
    // Whether a slot is free now; during a merge a free slot can still take a granted ball.
    bool HasEmptySlot() const { return FindEmptySlot() != nullptr; }
    bool CanMergeBalls();
    void AddBall();
    void AddSpecialBall(int specialBallDuration);
    void AddBallWithLevel(int ballLevel);
    virtual void MergeBalls();
    void GenerateBallsOnReset(const BallStats& ballStats);
    BallStats GetBallStats() const;

    // Told by a slot whose special ball has ended.
    void OnSpecialBallEnded(BallController& slot);

    // Read-outs for tools and tests.
    int GetCurrentBallCount() const { return currentBallCount; }
    bool IsMerging() const { return _isMerging; }
    const std::array<BallController*, 3>& GetCurrentMergeTuple() const { return _currentMergeTuple; }
    BallController* GetCurrentLastBall() const { return currentLastBall; }
    int SlotCount() const { return static_cast<int>(_ballList.size()); }

protected:
    // Editor values: the scene's builder sets them through the accessors above.
    float _mergeAngle = 30.0f;                              // degrees the arms turn about z
    float _mergeDuration = 0.5f;                            // seconds of each merge turn
    orbit::Ease _mergeCombineEase = orbit::Ease::InOutSine; // gathering turn
    orbit::Ease _mergeReleaseEase = orbit::Ease::OutBack;   // return turn
    std::vector<BallController*> _ballList;                 // slots in slot order

    void Awake() override;

    virtual void CreateMergedBall();
    virtual void OnCreateMergeBallComplete();
    void OpenLastBallTrail();
    // The empty slot with the lowest index, or null.
    BallController* FindEmptySlot() const;
    bool TupleStillMerges() const;
    // Re-announces the unchanged money so the upgrade buttons test again.
    static void AnnounceCurrency();

    int currentBallCount = 0;
    std::array<BallController*, 3> _currentMergeTuple{}; // checking, middle, receiving ball
    orbit::Vector3 _checkingBallLocalEuler;
    orbit::Vector3 _middleBallLocalEuler;
    int _mergeLevel = 0;
    bool _isMerging = false;
    BallController* currentLastBall = nullptr;

private:
    BallController* GetLastBall() const;
};
