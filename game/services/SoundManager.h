#pragma once
// The player's sound switch, the background music and the short effect clips.
//
// The choice ("Sound", default 1 = on) is read once on creation and written at every flip. Off
// only turns the master volume to 0: music and effects keep running, so switching on again
// resumes the music where it has got to.
#include <string>

#include "engine/Component.h"

namespace orbit {
class AudioSource;
class GameObject;
} // namespace orbit

class SoundManager : public orbit::Component {
public:
    static constexpr const char* SoundKey = "Sound";

    // Scene data.
    orbit::AudioSource*& musicSource() { return _musicSource; }
    orbit::AudioSource* musicSource() const { return _musicSource; }
    orbit::AudioSource*& effectSource() { return _effectSource; }
    orbit::AudioSource* effectSource() const { return _effectSource; }
    std::string& addBallClip() { return _addBallClip; }
    const std::string& addBallClip() const { return _addBallClip; }
    std::string& addCircleClip() { return _addCircleClip; }
    const std::string& addCircleClip() const { return _addCircleClip; }
    std::string& mergeClip() { return _mergeClip; }
    const std::string& mergeClip() const { return _mergeClip; }
    std::string& incomeClip() { return _incomeClip; }
    const std::string& incomeClip() const { return _incomeClip; }
    orbit::GameObject*& enabledButton() { return _enabledButton; }
    orbit::GameObject* enabledButton() const { return _enabledButton; }
    orbit::GameObject*& disabledButton() { return _disabledButton; }
    orbit::GameObject* disabledButton() const { return _disabledButton; }
    float incomeClipInterval = 0.15f; // real seconds: income passes closer than this play one clip

    void Awake() override;
    void OnEnable() override; // the merge clip follows every merge
    void OnDisable() override;

    void OpenSound();
    void CloseSound();

    // One shot on _effectSource, overlapping whatever plays there.
    void PlayAddBallEffect();
    void PlayAddCircleEffect();
    void PlayMergeEffect();
    // At most one clip per incomeClipInterval, so a run of passes does not drone.
    void PlayIncomeEffect();

    bool isSoundEnabled() const { return _isSoundEnabled; }

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::AudioSource* _musicSource = nullptr;  // background music (clip, loop, volume in the scene)
    orbit::AudioSource* _effectSource = nullptr; // one-shot effects
    std::string _addBallClip;
    std::string _addCircleClip;
    std::string _mergeClip;
    std::string _incomeClip;
    orbit::GameObject* _enabledButton = nullptr;  // toggle face shown while sound is on (optional)
    orbit::GameObject* _disabledButton = nullptr; // ... and while it is off (optional)

    void SetButtons();
    void PlayMusic();
    void SetMasterVolume();
    void SoundEnabled(int level);
    void SoundDisabled(int level);
    void PlayEffect(const std::string& clip);
    void OnBallMerged(int level);

    bool _isSoundEnabled = true;
    double _lastIncomeClipAt = -1.0; // realtimeSinceStartup of the last income clip; < 0: none yet
};
