#pragma once
// An engine service that runs at a fixed point of the frame (trigger contacts, tweens, object
// pool). The scene owns its systems and steps them in the order of FramePhase.

namespace orbit {

class Scene;
class GameObject;

enum class FramePhase { Contacts, Tweens, EndOfFrame };

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual FramePhase phase() const = 0;
    virtual void Step(Scene& scene) = 0;
    // Called just before a game object is deleted, so the system can forget it.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // Called for each object of a pooled copy that is handed out again: what the system kept for
    // the copy's last use (a tween still running on it) must not reach into the new one.
    virtual void OnObjectReused(GameObject& /*object*/) {}
    // Called when the scene unloads everything that does not survive a load.
    virtual void OnSceneUnloaded() {}
};

} // namespace orbit
