/*
 * Plays the music and effect clips and keeps the player's sound choice. Effects meet in
 * PlayEffect, merges arriving by event and the others by direct call; none of them looks at the
 * switch, as silence comes from the master volume alone. Flipping the switch sends the analytics
 * event, then changes and stores the flag and lets SetButtons apply it.
 */
#include "game/services/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/AudioListener.h"
#include "engine/effects/AudioSource.h"
#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"

using namespace orbit;
using orbit::platform::StoredSettings;

void SoundManager::Awake() {
    _isSoundEnabled = StoredSettings::GetInt(SoundKey, 1) == 1;
    // Sets the master volume before the music starts, so a stored "off" is silent from the first
    // note.
    SetButtons();
    PlayMusic();
}

void SoundManager::OnEnable() {
    EventManager::OnBallMerged.Add(this, &SoundManager::OnBallMerged);
}

void SoundManager::OnDisable() {
    EventManager::OnBallMerged.Remove(this, &SoundManager::OnBallMerged);
}

void SoundManager::OnBallMerged(int /*level*/) {
    PlayMergeEffect();
}

void SoundManager::OpenSound() {
    SoundEnabled(LevelManager::GetCurrentLevel());
    _isSoundEnabled = true;
    StoredSettings::SetInt(SoundKey, 1);
    SetButtons();
}

void SoundManager::CloseSound() {
    SoundDisabled(LevelManager::GetCurrentLevel());
    _isSoundEnabled = false;
    StoredSettings::SetInt(SoundKey, 0);
    SetButtons();
}

void SoundManager::PlayAddBallEffect() {
    PlayEffect(_addBallClip);
}
void SoundManager::PlayAddCircleEffect() {
    PlayEffect(_addCircleClip);
}
void SoundManager::PlayMergeEffect() {
    PlayEffect(_mergeClip);
}

void SoundManager::PlayIncomeEffect() {
    const double now = Time::unscaledTimeAsDouble();
    // With 0.15 s, calls at 10.00, 10.10 and 10.16 play, skip and play. A skipped call does not
    // move the stored time, so a steady stream still sounds at intervals. The sign test lets the
    // first call through whatever the interval.
    if (_lastIncomeClipAt >= 0.0 && now - _lastIncomeClipAt < incomeClipInterval) return;
    _lastIncomeClipAt = now;
    PlayEffect(_incomeClip);
}

void SoundManager::PlayEffect(const std::string& clip) {
    // A missing source or an empty clip name plays nothing, so scenes may leave either unset.
    if (_effectSource && !clip.empty()) _effectSource->PlayOneShot(clip);
}

void SoundManager::SetButtons() {
    // Kept outside the test below, so the volume follows the switch even when the scene has no
    // toggle faces.
    SetMasterVolume();
    if (_enabledButton && _disabledButton) {
        _enabledButton->SetActive(_isSoundEnabled);
        _disabledButton->SetActive(!_isSoundEnabled);
    }
}

void SoundManager::PlayMusic() {
    if (_musicSource) _musicSource->Play();
}

void SoundManager::SetMasterVolume() {
    AudioListener::SetVolume(_isSoundEnabled ? 1.0f : 0.0f);
}

void SoundManager::SoundEnabled(int level) {
    PublisherServices::Instance().SendAnalyticsEvent("sound_enabled", level);
}

void SoundManager::SoundDisabled(int level) {
    PublisherServices::Instance().SendAnalyticsEvent("sound_disabled", level);
}
