#pragma once
// Keeps the statistics record up to date from events the game already raises: the frame step
// (time played), money-changed (every rise of the balance is money earned; silent loads only move
// the baseline, taken again at each level reset), ball-merged (merges, highest ball level),
// level-win (levels won) and rewarded-advert-watched, which a rewarded button raises only when its
// advert ran to the end (adverts watched; a skipped or failed one shows feedback too, and counts
// for nothing). Saved with the game manager's periodic save
// (OnSaveGameState) and when the application pauses or quits.
#include "engine/Component.h"
#include "game/core/StatisticsRecord.h"

class StatisticsKeeper : public orbit::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Save();
    const StatisticsRecord& record() const { return _record; }

private:
    void OnCurrencyChanged(int balance);
    void OnBallMerged(int ballLevel);
    void OnLevelWin();
    void OnAdvertWatched();
    void TakeBaseline();

    StatisticsRecord _record;
    double _unsavedSeconds = 0; // time played below a whole second
    int _balance = 0;           // the balance last seen
};
