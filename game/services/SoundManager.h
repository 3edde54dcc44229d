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
    orbit::AudioSource* _musicSource = nullptr;  // background music (clip, loop, volume in the scene)
    orbit::AudioSource* _effectSource = nullptr; // one-shot effects
    std::string _addBallClip;
    std::string _addCircleClip;
    std::string _mergeClip;
    std::string _incomeClip;
    orbit::GameObject* _enabledButton = nullptr;  // toggle face shown while sound is on (optional)
    orbit::GameObject* _disabledButton = nullptr; // ... and while it is off (optional)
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
