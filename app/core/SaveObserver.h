#pragma once
// What a GameSession tells of its saves as it makes them, for a caller that watches every one (the
// crash campaign's SaveReporter). The observer outlives the session's starts and restarts.
namespace orbit {
class Scene;
}

class SaveObserver {
public:
    virtual ~SaveObserver() = default;

    // A start opened the storage; the scene is not loaded yet. The observer keeps its own
    // transactions from here, so the session holds none around them.
    virtual void Started() = 0;
    // After each frame's tick.
    virtual void AfterFrame(orbit::Scene& scene) = 0;
    // Around a notification's own save: "play" before it, its moment ("pause", "resume", "quit")
    // after it.
    virtual void Checkpoint(const char* moment) = 0;
    // Before the storage closes.
    virtual void Ended() = 0;
};
