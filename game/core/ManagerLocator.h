#pragma once
// The game scene's service locator: registers itself on creation so every other component can reach
// the scene's managers as ManagerLocator::Instance()->levelManager and so on. It owns none of them;
// the builder of the scene sets the references.
//
// A missing service (no locator, or an empty slot, as in a scene built for one test) is a silent
// one: Tell does nothing, Ask gives the caller's answer, Find gives null. Callers need no checks.
#include <functional>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/core/ExecutionOrder.h"

class LevelManager;
class TutorialController;
class GameManager;
class HapticManager;
class SoundManager;
class EventController;
class RemoteConfigManager;
class BallSpeedBoost;
class InterstitialController;
class StatsManager;
class UIManager;
class UIPopUpManager;
class UICoroutineManager;

class ManagerLocator : public orbit::Component {
public:
    // The registered locator; null until one is created (and after it is destroyed).
    static ManagerLocator* Instance() { return _instance.get().Get(); }

    // The registered service in `slot`, or null.
    template <class T> static T* Find(T* ManagerLocator::*slot) {
        ManagerLocator* locator = Instance();
        return locator ? locator->*slot : nullptr;
    }
    // Calls `method` with `args` on the service in `slot`; nothing without one.
    template <class T, class Method, class... Args>
    static void Tell(T* ManagerLocator::*slot, Method method, Args&&... args) {
        if (T* service = Find(slot)) std::invoke(method, *service, std::forward<Args>(args)...);
    }
    // The answer of `member` (a function without arguments, or a field) from the service in
    // `slot`, or `otherwise` without one.
    template <class T, class Member, class Answer>
    static Answer Ask(T* ManagerLocator::*slot, Member member, Answer otherwise) {
        T* service = Find(slot);
        return service ? Answer(std::invoke(member, *service)) : otherwise;
    }

    int ExecutionOrder() const override { return ExecutionOrder::kManagerLocator; }
    void Awake() override;

    // Scene references, in the order the scene data lists them. Scene lifetime, not owned.
    ::LevelManager* levelManager = nullptr;
    ::TutorialController* tutorialController = nullptr;
    ::GameManager* gameManager = nullptr;
    ::HapticManager* hapticManager = nullptr;
    ::SoundManager* soundManager = nullptr;
    ::EventController* eventManager = nullptr; // the analytics sender
    ::RemoteConfigManager* remoteConfigManager = nullptr;
    ::BallSpeedBoost* ballSpeedBoostManager = nullptr;
    ::InterstitialController* interstitialController = nullptr;
    ::StatsManager* statsManager = nullptr;
    ::UIManager* uIManager = nullptr;
    ::UIPopUpManager* UIPopUpManager = nullptr;
    ::UICoroutineManager* UICoroutineManager = nullptr;

private:
    static inline orbit::HeldValue<orbit::Ref<ManagerLocator>> _instance;
};
