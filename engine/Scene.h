#pragma once
// The running world: every live object, the frame, timed routines, repeating invokes, the build
// list and scene loading.
//
// One frame, Tick(dt):
//   1. Time advances (dt is real seconds; scaled time follows Time::timeScale).
//   2. Start of every component that is running but not started yet (execution order).
//   3. Trigger contacts (SceneSystem phase Contacts).
//   4. Update of every running started component (execution order, then creation order).
//   5. Timed routines whose wait is over resume, in the order they were started.
//   6. Tweens (phase Tweens).
//   7. Repeating and delayed invokes that are due.
//   8. End of frame: phase EndOfFrame systems (pool returns), delayed destroys that are due,
//      deferred destruction, then a pending scene load.
// Destroyed objects get no further Start or Update. Changes during a walk are safe: components added during a
// frame act from the next one, destroyed objects are swept at the end of the frame and read as empty from
// then on.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/SceneSystem.h"

namespace orbit {

// A scene of the build list: its name and the code that fills it.
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

// Progress of an asynchronous scene load. The load takes `loadSeconds` of real time (0: one
// frame); progress rises to 0.9 meanwhile and waits there while allowSceneActivation is false.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;

private:
    friend class Scene;
    int _sceneIndex = -1;
    double _elapsed = 0.0;
    float _progress = 0.0f;
    bool _done = false;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that new objects join; the most recently constructed live scene.
    static Scene* Current();
    // Makes `scene` the one new objects join, for a scene stepped now and then beside the game's own;
    // returns the one that was.
    static Scene* SetCurrent(Scene* scene);

    // --- Objects -----------------------------------------------------------------------------
    // A new active object under `parent` (or at the root).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds the template under `parent`; Awake and OnEnable of its running components run inside
    // this call, in execution order.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    void Destroy(Object* object, float delay = 0.0f);
    // Destroys now, outside a frame. During a frame (inside Tick) other code may be walking the
    // lists it would cut, so it warns and destroys at the end of the frame, as Destroy does.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // Groups object creation so that Awake/OnEnable run at the end, in execution order (prefab
    // instantiation and scene loads use it; nests).
    void BeginBuild();
    void EndBuild();

    const std::vector<GameObject*>& roots() const;
    // First active object with this name, searched depth first.
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;

    // --- Frame -------------------------------------------------------------------------------
    void Tick(double dt);
    bool inFrame() const { return _inFrame; }
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- Systems -----------------------------------------------------------------------------
    // Returns the scene's system of type T, creating it on first use.
    template <class T> T& GetSystem();
    // Tells every system that the pooled copy under `root` is handed out again, object by object.
    void SendObjectReused(GameObject& root);

    // --- Routines and invokes (used by Component) --------------------------------------------
    Coroutine StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Coroutine routine);
    void StopRoutines(const Component& owner);
    void AddInvoke(Component& owner, std::function<void()> action, float first, float every);
    void CancelInvokes(const Component& owner);
    int runningRoutineCount() const;

    // --- Scene loading -----------------------------------------------------------------------
    void SetBuildList(std::vector<SceneDefinition> scenes);
    int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    int activeSceneIndex() const { return _activeSceneIndex; }
    const std::string& activeSceneName() const;
    // Loads now when called outside a frame; inside a frame, at the end of it.
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    AsyncOperation* LoadSceneAsync(int index);
    AsyncOperation* LoadSceneAsync(const std::string& name); // null (and an error) when not listed
    void SetAsyncLoadSeconds(double seconds) { _asyncLoadSeconds = seconds; }

    // Internal, used by GameObject and Component.
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void RefreshActivity(GameObject& object);
    void Reparent(GameObject& object, GameObject* parent);
    void SetRootIndex(GameObject& object, int index);
    bool building() const { return _buildDepth > 0; }

private:
    struct Invoke {
        Component* owner;
        std::function<void()> action;
        double next;
        double every; // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    using DestroyRequest = Ref<Object>;
    struct UpdateKey {
        unsigned long long sequence;
        int order;
        bool gone; // its component was destroyed
    };

    static bool RunsBefore(const Component* a, const Component* b);
    void Adopt(GameObject& object, GameObject* parent);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void PropagateActivity(GameObject& object, bool parentActive);
    void RunStarts();
    void RunUpdates();
    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);
    void ForgetUpdates(Component& component);
    std::ptrdiff_t FindUpdateSlot(const Component& component) const;
    void MarkPendingDestroy(Component& component);
    void RunRoutines();
    void RunInvokes();
    void EndOfFrame();
    void ResumeEntry(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void SweepRoutines();
    void StepSystems(FramePhase phase);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DeleteObject(GameObject& object);
    void UnloadForSceneLoad();
    void PerformLoad(int index);
    void StepAsyncLoads();
    template <class T>
    static void Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out);

    // Roots in order. A root leaving only empties its slot (pooled copies come and go at the root all
    // the time); roots() closes the gaps.
    mutable std::vector<GameObject*> _roots;
    mutable std::size_t _rootGaps = 0;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> _owned; // every live object

    // A slot for every started component with an Update, sorted by (order, sequence), which never change;
    // empty while the component is not running. A component switched off keeps its slot and gets it back
    // when switched on again, so pooled copies come and go without moving the rest. The slots of destroyed
    // components are dropped once they are a quarter of the list.
    std::vector<Component*> _updateList;
    std::vector<UpdateKey> _updateKeys; // one per slot; the walk reads only the slots
    std::size_t _updateGoneSlots = 0;
    std::ptrdiff_t _updateCursor = 0; // slot whose Update runs now, while _updateWalking
    bool _updateWalking = false;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _buildQueue; // awaiting Awake/OnEnable at EndBuild
    std::vector<DestroyRequest> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Transform*> _propagateStack; // children snapshots of the activity walks in progress

    std::deque<RoutineEntry> _entryStore;     // every entry ever needed, side by side; reused, never moved
    std::deque<RoutineRecord> _recordStore;   // their records, one each
    std::vector<RoutineEntry*> _routines;     // in start order, so by id
    std::vector<RoutineEntry*> _spareEntries; // swept, reused by the next starts
    std::vector<RoutineEntry*> _sweptEntries; // the sweep in progress
    int _routineDepth = 0;
    bool _routinesToSweep = false; // a routine stopped since the last full sweep
    bool _sweeping = false;
    unsigned long long _nextRoutineId = 0;
    std::deque<Invoke> _invokes; // a deque keeps entries in place while an invoke adds another
    bool _invokesDirty = false;

    std::vector<std::unique_ptr<SceneSystem>> _systems;
    struct SystemLookup {
        const void* type; // a tag unique to the type asked for
        void* system;     // the answer, as that type
    };
    std::vector<SystemLookup> _systemLookups;

    std::vector<SceneDefinition> _buildList;
    int _activeSceneIndex = -1;
    int _pendingLoad = -1;
    std::vector<std::unique_ptr<AsyncOperation>> _asyncLoads;
    double _asyncLoadSeconds = 0.0;

    unsigned long long _nextSequence = 0;
    int _buildDepth = 0;
    bool _inFrame = false;
    Scene* _previousCurrent = nullptr;
};

template <class T> void Scene::Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (T* t : object.GetComponents<T>())
        out.push_back(t);
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), includeInactive, out);
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : roots())
        Collect(*root, includeInactive, out);
    return out;
}

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T> T& Scene::GetSystem() {
    static_assert(std::is_base_of_v<SceneSystem, T>, "GetSystem takes a SceneSystem type");
    // Asked for on every spawn, tween and collider switch: remember the answer per type.
    static const char kTag = 0;
    for (const SystemLookup& known : _systemLookups)
        if (known.type == &kTag) return *static_cast<T*>(known.system);
    T* found = nullptr;
    for (auto& s : _systems)
        if (auto* t = dynamic_cast<T*>(s.get())) {
            found = t;
            break;
        }
    if (!found) {
        auto system = std::make_unique<T>();
        found = system.get();
        // Keep systems in frame-phase order; equal phases in creation order.
        auto it = _systems.begin();
        while (it != _systems.end() && (*it)->phase() <= found->phase())
            ++it;
        _systems.insert(it, std::move(system));
    }
    _systemLookups.push_back({&kTag, found});
    return *found;
}

} // namespace orbit
