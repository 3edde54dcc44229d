/*
 * Owns the objects of a scene and drives them through each frame: queued Starts, Updates, routines
 * and invokes with the system steps between them, then destroys and loads once the frame's walks
 * are over. Switching, attaching and destroying meet in Activate and Deactivate, whose flags
 * decide which handler runs and which queue a component joins. Handlers may change the lists being
 * walked, so those are swapped out, walked by index, or have slots emptied and closed up later.
 * Requests that would cut a running walk short wait for EndOfFrame.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace orbit {
namespace {

// The scene new objects join, in each world.
struct CurrentScene {
    Scene* scene = nullptr;
};
Scene*& Joined() {
    return World::Get<CurrentScene>().scene;
}
constexpr double kTimeEpsilon = 1e-9;

} // namespace

// [SECTION] Construction --------------------------------------------------------------------------

Scene::Scene() : _previousCurrent(Joined()) {
    // The newest scene becomes current; the one it displaced is remembered so the destructor can
    // put it back.
    Joined() = this;
}

Scene::~Scene() {
    // Tear down like an unload of everything, so components unsubscribe from static events.
    // No Update runs again: drop the list at once rather than entry by entry as each stops.
    _updateList.clear();
    _updateKeys.clear();
    _updateGoneSlots = 0;
    std::vector<GameObject*> roots = this->roots();
    for (GameObject* root : roots) {
        // OnDestroy of an earlier root may have destroyed this one, so the copied pointer is
        // looked up in the map before it is followed.
        if (_owned.count(root)) DestroyNow(*root);
    }
    _routines.clear();
    _spareEntries.clear();
    _recordStore.clear(); // the frames of routines still held go now, before the systems they may touch
    _entryStore.clear();
    _invokes.clear();
    _systemLookups.clear();
    _systems.clear();
    if (Joined() == this) Joined() = _previousCurrent;
}

Scene* Scene::Current() {
    return Joined();
}

Scene* Scene::SetCurrent(Scene* scene) {
    Scene* previous = Joined();
    Joined() = scene;
    return previous;
}

// [SECTION] Objects -------------------------------------------------------------------------------

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* object = owned.get();
    // The map owns the object; the root list and the transform links are plain pointers, so they
    // must be cleared before the map entry is erased.
    _owned.emplace(object, std::move(owned));
    Adopt(*object, parent);
    return object;
}

void Scene::Adopt(GameObject& object, GameObject* parent) {
    if (parent) {
        object._transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&object._transform);
        object._activeInHierarchy = object._activeSelf && parent->_activeInHierarchy;
    } else {
        AddRoot(object);
        object._activeInHierarchy = object._activeSelf;
    }
}

void Scene::AddRoot(GameObject& object) {
    object._rootSlot = _roots.size();
    _roots.push_back(&object);
}

// Leaves a null in the slot, so removal needs no search and shifts nothing; roots() closes the
// gaps on its next call.
void Scene::RemoveRoot(GameObject& object) {
    _roots[object._rootSlot] = nullptr;
    ++_rootGaps;
}

// Closes gaps in place, keeping the order and renumbering slots: [A, null, C] becomes [A, C] and
// C's slot goes from 2 to 1. The result is the live list, so a caller that may add or remove roots
// has to copy it first.
const std::vector<GameObject*>& Scene::roots() const {
    if (_rootGaps == 0) return _roots;
    std::size_t kept = 0;
    for (GameObject* root : _roots) {
        if (!root) continue;
        root->_rootSlot = kept;
        _roots[kept++] = root;
    }
    _roots.resize(kept);
    _rootGaps = 0;
    return _roots;
}

void Scene::Reparent(GameObject& object, GameObject* parent) {
    Transform& t = object._transform;
    if (t._parent) {
        auto& siblings = t._parent->_children;
        // The erase needs a hit, so _parent and the parent's _children must agree at all times.
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    } else {
        RemoveRoot(object);
    }
    t._parent = parent ? &parent->_transform : nullptr;
    if (parent) {
        parent->_transform._children.push_back(&t);
    } else {
        AddRoot(object);
    }
    // Comes last, once the links are in place, because handlers called from here may look at or
    // change the hierarchy.
    RefreshActivity(object);
}

void Scene::SetRootIndex(GameObject& object, int index) {
    roots();
    _roots.erase(_roots.begin() + static_cast<std::ptrdiff_t>(object._rootSlot));
    // Clamped after the erase, when the size is the last position: with 4 roots, index 9 becomes
    // 3, the end.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, &object);
    for (std::size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->_rootSlot = i;
}

// The build bracket holds back Awake until the whole copy stands. An invalid prefab still gives an
// object with its name, only nothing is built into it.
GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject* root = CreateGameObject(prefab.name(), parent ? &parent->gameObject() : nullptr);
    if (prefab.valid()) prefab.Build(*root);
    EndBuild();
    return root;
}

void Scene::BeginBuild() {
    ++_buildDepth;
}

void Scene::EndBuild() {
    // Only the outermost end activates; a nested build leaves its components in the same queue.
    if (--_buildDepth > 0) return;
    std::vector<Component*> queue;
    // Swapped out with the depth back at zero, so components attached by the handlers below
    // activate at once instead of joining this walk.
    queue.swap(_buildQueue);
    std::stable_sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* c : queue) {
        // An earlier handler may have switched this one off or destroyed it. A component queued
        // twice is caught by the flags in Activate.
        if (!c->isPendingDestroy() && c->_gameObject->_activeInHierarchy) Activate(*c);
    }
}

void Scene::OnComponentAttached(Component& c) {
    // Given even on an inactive object, so ties in order still follow attachment later. Update
    // slots rely on the number being unique.
    c._sequence = ++_nextSequence;
    if (!c._gameObject->_activeInHierarchy) return;
    if (building()) {
        _buildQueue.push_back(&c);
    } else {
        Activate(c);
    }
}

void Scene::OnComponentEnabledChanged(Component& c) {
    if (!c._gameObject->_activeInHierarchy) return;
    if (c._enabled) {
        // Only a component still to wake joins the queue; one already awake gets its OnEnable at
        // once, even during a build.
        if (building() && !c._awake) {
            _buildQueue.push_back(&c);
        } else {
            Activate(c);
        }
    } else {
        Deactivate(c);
    }
}

void Scene::Activate(Component& c) {
    if (!c._awake) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c._awake = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled, deactivated or destroyed the component.
    if (c._enabled && !c._running && c._gameObject->_activeInHierarchy && !c.isPendingDestroy()) {
        c._running = true;
        // Before its Start a component has no Update; one that has started rejoins the list
        // directly.
        if (c._started) AddToUpdates(c);
        c.OnEnable();
        // The queued flag keeps a component switched off and on before its Start from standing in
        // the queue twice.
        if (!c._started && !c._queuedForStart) {
            c._queuedForStart = true;
            _startQueue.push_back(&c);
        }
    }
}

// Leaves routines and invokes alone, so they outlast a mere disable; callers that must end them do
// so themselves.
void Scene::Deactivate(Component& c) {
    if (!c._running) return;
    c._running = false;
    if (c._started) RemoveFromUpdates(c);
    c.OnDisable();
}

void Scene::RefreshActivity(GameObject& object) {
    Transform* parent = object._transform._parent;
    PropagateActivity(object, parent ? parent->_gameObject->_activeInHierarchy : true);
}

void Scene::PropagateActivity(GameObject& object, bool parentActive) {
    bool active = object._activeSelf && parentActive;
    // Stops where the effective state stays the same: when a parent comes on, a child switched off
    // by itself stays off, and its subtree is not visited.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (active) {
            if (building()) {
                _buildQueue.push_back(&c);
            } else {
                Activate(c);
            }
        } else {
            Deactivate(c);
            StopRoutines(c);
        }
        if (object._activeInHierarchy != active) return; // a handler flipped it back
    }
    // Walk a snapshot of the children (handlers may reparent them), kept on one shared stack so
    // switching a copy on or off allocates nothing once the stack has grown.
    const std::size_t base = _propagateStack.size();
    _propagateStack.insert(_propagateStack.end(), object._transform._children.begin(),
                           object._transform._children.end());
    const std::size_t end = _propagateStack.size();
    // By index, because nested calls push their own snapshots on this stack and may reallocate it.
    // Each call trims it back to its own base.
    for (std::size_t i = base; i < end; ++i) {
        Transform* child = _propagateStack[i];
        // A child moved elsewhere by a handler is left out; Reparent has already refreshed its
        // activity.
        if (child->_parent == &object._transform)
            PropagateActivity(*child->_gameObject, object._activeInHierarchy);
    }
    _propagateStack.resize(base);
}

void Scene::Destroy(Object* object, float delay) {
    // Covers null, a repeated request, and a child whose parent is already on its way out.
    if (!object || object->_pendingDestroy) return;
    if (delay > 0.0f) {
        // The object stays fully live until it is due; the Ref lets EndOfFrame notice that it has
        // gone by other means.
        _delayedDestroys.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
        return;
    }
    object->_pendingDestroy = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Children read as pending too, so GetComponent skips them for the rest of the frame.
        std::vector<Transform*> stack{&go->_transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->_gameObject->_pendingDestroy = true;
            for (auto& c : t->_gameObject->_components)
                MarkPendingDestroy(*c);
            for (Transform* child : t->_children)
                stack.push_back(child);
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        MarkPendingDestroy(*c);
    }
    // Only the object asked for is queued, since DestroyNow takes the whole subtree with it.
    _destroyQueue.push_back(Ref<Object>(object));
}

void Scene::MarkPendingDestroy(Component& c) {
    // A component on its way out gets no further Update; take it off the list now.
    if (c._running && c._started) RemoveFromUpdates(c);
    // From here on AddToUpdates refuses the component, so switching it back on does not bring its
    // Update back.
    c._pendingDestroy = true;
}

void Scene::DestroyImmediate(Object* object) {
    if (!object) return;
    if (_inFrame) {
        // Starts, updates, routines or invokes may be walking lists this would cut short.
        Debug::LogWarning("DestroyImmediate of \"" + object->name() +
                          "\" during a frame: destroyed at the end of the frame instead.");
        Destroy(object);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void Scene::DestroyNow(GameObject& object) {
    object._pendingDestroy = true;
    // Disable first (children too), then OnDestroy, then delete the whole subtree.
    if (object._activeInHierarchy) {
        // Cleared as well, so a RefreshActivity from a handler does not find the object switched
        // on again.
        object._activeSelf = false;
        PropagateActivity(object, false);
    }
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&object._transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->_gameObject);
        // Pushed in reverse so that siblings pop in order: with children B and C, C goes on first
        // and B comes off first.
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it)
            stack.push_back(*it);
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            StopRoutines(c);
            CancelInvokes(c);
            if (c._awake) {
                c._awake = false;
                c.OnDestroy();
            }
        }
    }
    // Detach from the tree.
    Transform& t = object._transform;
    if (t._parent) {
        auto& siblings = t._parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t._parent = nullptr;
    } else if (object._rootSlot < _roots.size() && _roots[object._rootSlot] == &object) {
        RemoveRoot(object);
    }
    // Deletion waits until the OnDestroy calls above are done, so a handler can still reach the
    // other objects of the subtree.
    for (GameObject* go : subtree)
        DeleteObject(*go);
}

void Scene::SendObjectReused(GameObject& root) {
    for (auto& system : _systems)
        system->OnObjectReused(root);
    for (Transform* child : root.transform().children())
        SendObjectReused(child->gameObject());
}

void Scene::DeleteObject(GameObject& object) {
    // Systems are told while the object and its components still exist, so they can look up what
    // they hold for it.
    for (auto& system : _systems)
        system->OnObjectDestroyed(object);
    auto drop = [&](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](Component* c) { return c && c->_gameObject == &object; }),
                   list.end());
    };
    for (auto& c : object._components)
        ForgetUpdates(*c);
    drop(_startQueue);
    drop(_buildQueue);
    _owned.erase(&object);
}

void Scene::DestroyComponentNow(Component& c) {
    Deactivate(c);
    StopRoutines(c);
    CancelInvokes(c);
    if (c._awake) {
        c._awake = false;
        c.OnDestroy();
    }
    auto drop = [&](std::vector<Component*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    };
    ForgetUpdates(c);
    drop(_startQueue);
    drop(_buildQueue);
    auto& list = c._gameObject->_components;
    // Drops the list's smart pointer to the component, so c must not be used after this.
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->_transform._parent) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + object->name() +
                          "' keeps its root alive instead.");
    }
    // The flag goes on the root because UnloadForSceneLoad looks at roots only.
    object->_transform.root()->_gameObject->_survivesSceneLoad = true;
}

GameObject* Scene::Find(const std::string& name) const {
    std::vector<const Transform*> stack;
    for (auto it = roots().rbegin(); it != roots().rend(); ++it)
        stack.push_back(&(*it)->_transform);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // Skips the whole branch, as nothing below an inactive object can be active.
        if (!t->_gameObject->_activeInHierarchy) continue;
        if (t->_gameObject->name() == name && !t->_gameObject->_pendingDestroy) return t->_gameObject;
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& name) const {
    std::vector<const Transform*> stack;
    for (auto it = roots().rbegin(); it != roots().rend(); ++it)
        stack.push_back(&(*it)->_transform);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (t->_gameObject->name() == name && !t->_gameObject->_pendingDestroy) return t->_gameObject;
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

// [SECTION] Frame ---------------------------------------------------------------------------------

void Scene::Tick(double dt) {
    _inFrame = true;
    Time::Advance(dt);
    RunStarts();
    StepSystems(FramePhase::Contacts);
    RunUpdates();
    RunRoutines();
    StepSystems(FramePhase::Tweens);
    RunInvokes();
    // Cleared before EndOfFrame, where the postponed work is done: a LoadScene or DestroyImmediate
    // called from there takes effect at once.
    _inFrame = false;
    EndOfFrame();
}

void Scene::RunStarts() {
    // Repeats until the queue is empty, so a component created by a Start gets its own Start in
    // this frame, ahead of the Updates.
    while (!_startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(_startQueue);
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            c->_queuedForStart = false;
            // One switched off since it was queued is dropped here; with its queued flag cleared,
            // Activate can queue it again later.
            if (c->_running && !c->_started && !c->isPendingDestroy()) {
                // Marked and listed before Start runs, so a Start that disables its own component
                // finds a slot to empty.
                c->_started = true;
                AddToUpdates(*c);
                c->Start();
            }
        }
    }
}

void Scene::RunUpdates() {
    // A filled slot is running, started and not being destroyed. Slots added or filled by an Update move
    // the cursor as they would in a list of the running ones only, so the walk sees what the frame order
    // says it should.
    _updateWalking = true;
    for (_updateCursor = 0; _updateCursor < static_cast<std::ptrdiff_t>(_updateList.size());
         ++_updateCursor) {
        if (Component* c = _updateList[static_cast<std::size_t>(_updateCursor)]) c->Update();
    }
    _updateWalking = false;
    // Closes up once a quarter of the slots are gone for good, such as 25 of 100. Slots of
    // components merely switched off stay, which keeps their place.
    if (_updateGoneSlots > 0 && _updateGoneSlots * 4 >= _updateList.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _updateKeys.size(); ++i) {
            if (_updateKeys[i].gone) continue;
            _updateKeys[kept] = _updateKeys[i];
            _updateList[kept++] = _updateList[i];
        }
        _updateKeys.resize(kept);
        _updateList.resize(kept);
        _updateGoneSlots = 0;
    }
}

// Binary search in the order of RunsBefore, so a component's _order must not change while it has a
// slot. If there is no slot the result is where to insert one, so callers compare the sequence or
// pointer before using it.
std::ptrdiff_t Scene::FindUpdateSlot(const Component& c) const {
    auto it = std::lower_bound(
        _updateKeys.begin(), _updateKeys.end(), c, [](const UpdateKey& key, const Component& c) {
            return key.order != c._order ? key.order < c._order : key.sequence < c._sequence;
        });
    return it - _updateKeys.begin();
}

void Scene::AddToUpdates(Component& c) {
    if (!c._hasUpdate || c._pendingDestroy) return;
    const std::ptrdiff_t at = FindUpdateSlot(c);
    const auto slot = static_cast<std::size_t>(at);
    if (slot < _updateKeys.size() && _updateKeys[slot].sequence == c._sequence) {
        _updateList[slot] = &c; // its own slot: sequences are never reused
    } else {
        _updateKeys.insert(_updateKeys.begin() + at, {c._sequence, c._order, false});
        _updateList.insert(_updateList.begin() + at, &c);
        // The running component moved up by one, so the cursor follows. With [A, C] and C running,
        // inserting B gives [A, B, C] and the cursor goes from 1 to 2.
        if (_updateWalking && at <= _updateCursor) ++_updateCursor;
    }
    if (!_updateWalking || at > _updateCursor) return; // not reached yet: runs in this walk
    // Behind the cursor. In a list of the running ones only it would stay behind only if a running one
    // followed it there; otherwise it would be next.
    for (std::ptrdiff_t i = at + 1; i <= _updateCursor; ++i)
        if (_updateList[static_cast<std::size_t>(i)]) return;
    // The loop's own increment then lands on the new slot. If C had switched itself off before
    // adding B, the list is [A, B, null], the cursor drops from 2 to 0, and B runs next.
    _updateCursor = at - 1;
}

void Scene::RemoveFromUpdates(Component& c) {
    if (!c._hasUpdate) return;
    const auto slot = static_cast<std::size_t>(FindUpdateSlot(c));
    if (slot < _updateList.size() && _updateList[slot] == &c) _updateList[slot] = nullptr;
}

void Scene::ForgetUpdates(Component& c) {
    // A handler may have switched it back on while it was going away: its slot empties here either way.
    if (!c._hasUpdate || !c._started) return;
    const auto slot = static_cast<std::size_t>(FindUpdateSlot(c));
    if (slot >= _updateKeys.size() || _updateKeys[slot].sequence != c._sequence || _updateKeys[slot].gone)
        return;
    _updateList[slot] = nullptr;
    // Unlike a slot emptied by RemoveFromUpdates, this one will not be filled again, so it counts
    // towards closing up.
    _updateKeys[slot].gone = true;
    ++_updateGoneSlots;
}

void Scene::SendApplicationPause(bool paused) {
    for (Component* c : FindObjectsOfType<Component>())
        if (c->_running) c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
    for (Component* c : FindObjectsOfType<Component>())
        if (c->_running) c->OnApplicationQuit();
}

void Scene::StepSystems(FramePhase phase) {
    // The size is read again on each pass, so a system added during a step is still reached if its
    // phase matches.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        if (_systems[i]->phase() == phase) _systems[i]->Step(*this);
}

void Scene::EndOfFrame() {
    StepSystems(FramePhase::EndOfFrame);
    if (!_delayedDestroys.empty()) {
        double now = Time::timeAsDouble();
        std::vector<DelayedDestroy> due;
        // Moves the requests that are due behind those still waiting, with both groups keeping
        // their order.
        auto split =
            std::stable_partition(_delayedDestroys.begin(), _delayedDestroys.end(),
                                  [&](const DelayedDestroy& d) { return d.at > now + kTimeEpsilon; });
        due.assign(split, _delayedDestroys.end());
        _delayedDestroys.erase(split, _delayedDestroys.end());
        for (auto& d : due)
            if (Object* o = d.target.Get()) Destroy(o, 0.0f);
    }
    // Repeats because an OnDestroy may call Destroy again; those requests are carried out before
    // the frame ends too.
    while (!_destroyQueue.empty()) {
        std::vector<DestroyRequest> queue;
        queue.swap(_destroyQueue);
        for (auto& request : queue) {
            Object* o = request.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
    SweepRoutines();
    if (_invokesDirty) {
        // Cancelling only marks an invoke, so the index walk in RunInvokes is not disturbed; the
        // marked ones leave here.
        _invokes.erase(
            std::remove_if(_invokes.begin(), _invokes.end(), [](const Invoke& i) { return i.cancelled; }),
            _invokes.end());
        _invokesDirty = false;
    }
    StepAsyncLoads();
    if (_pendingLoad >= 0) {
        int index = _pendingLoad;
        _pendingLoad = -1;
        PerformLoad(index);
    }
}

// [SECTION] Routines and invokes ------------------------------------------------------------------

Coroutine Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner._gameObject->_activeInHierarchy || owner.isPendingDestroy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          owner._gameObject->name() + "' is inactive.");
        return {};
    }
    RoutineEntry* entry = nullptr;
    if (_spareEntries.empty()) {
        // The frame, the owner and _routines all point at the entry, so the stores must not move
        // their elements.
        entry = &_entryStore.emplace_back();
        entry->record = &_recordStore.emplace_back();
    } else {
        entry = _spareEntries.back();
        _spareEntries.pop_back();
    }
    RoutineRecord& record = *entry->record;
    // Ids grow and entries are appended, which keeps _routines sorted by id for the search in
    // StopRoutine.
    record.id = ++_nextRoutineId;
    record.owner = &owner;
    record.root = std::move(routine);
    record.root.handle().promise().entry = entry;
    entry->resumePoint = record.root.handle();
    entry->startFrame = Time::frameCount();
    record.nextOfOwner = owner._routines;
    if (owner._routines) owner._routines->record->previousOfOwner = entry;
    owner._routines = entry;
    RoutineEntry& ref = *entry;
    _routines.push_back(entry);
    ++_routineDepth;
    ResumeEntry(ref);
    --_routineDepth;
    // Only the outermost level sweeps: a start from inside another routine must not free a frame
    // that is still running.
    if (_routineDepth == 0) SweepRoutines();
    return {record.id};
}

// Callers hold _routineDepth above zero, so no sweep frees an entry while it runs.
inline void Scene::ResumeEntry(RoutineEntry& entry) {
#if defined(ORBIT_ROUTINES_NO_TAIL_CALLS)
    // A hand-over to a child or back to a parent leaves its target in handOver. The exchange
    // empties it, so an ordinary wait ends the loop.
    for (auto point = entry.resumePoint; point; point = std::exchange(entry.handOver, {}))
        point.resume();
#else
    entry.resumePoint.resume();
#endif
    if (entry.wait == WaitKind::Ended) [[unlikely]]
        StopEntry(entry);
}

// Marks and unlinks only. The frame lives until SweepRoutines, because the routine being stopped
// may be the one running.
void Scene::StopEntry(RoutineEntry& entry) {
    if (entry.stopped()) return;
    entry.startFrame = RoutineEntry::kStopped;
    _routinesToSweep = true;
    // An owner stops all its routines before it goes, so a routine not stopped has a live owner.
    RoutineRecord& record = *entry.record;
    if (record.previousOfOwner) {
        record.previousOfOwner->record->nextOfOwner = record.nextOfOwner;
    } else {
        record.owner->_routines = record.nextOfOwner;
    }
    if (record.nextOfOwner) record.nextOfOwner->record->previousOfOwner = record.previousOfOwner;
    record.previousOfOwner = record.nextOfOwner = nullptr;
}

void Scene::RunRoutines() {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    // Routines started during the walk are appended past this count and wait for a later frame.
    const std::size_t count = _routines.size();
    // Routines stopped or started meanwhile (predicates included) are swept once the walk is over.
    ++_routineDepth;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *_routines[i];
        // Each routine is visited once, so a wait begun in this walk ends in a later one. Outside a
        // walk a routine runs only for its first segment, so only one started in this frame can have
        // begun its wait in it.
        if (e.startFrame >= frame) continue; // stopped, or started this frame
        // Laid out so the usual wait runs through without a jump.
        if (e.wait == WaitKind::NextFrame) [[likely]] {
            ResumeEntry(e);
            continue;
        }
        bool ready = false;
        switch (e.wait) {
        case WaitKind::ScaledSeconds:
            ready = now + kTimeEpsilon >= e.wakeTime;
            break;
        case WaitKind::RealSeconds:
            ready = realNow + kTimeEpsilon >= e.wakeTime;
            break;
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::Until: {
            std::function<bool()>& predicate = e.record->predicate;
            // An empty std::function counts as ready, since calling it would throw.
            ready = !predicate || predicate();
            if (ready) predicate = nullptr; // only the wait it belonged to may call it
            break;
        }
        case WaitKind::None:
        case WaitKind::Ended:
            break;
        }
        // The predicate itself may have stopped this routine, so that is checked again before
        // resuming.
        if (ready && !e.stopped()) ResumeEntry(e);
    }
    --_routineDepth;
    SweepRoutines();
}

void Scene::SweepRoutines() {
    // Nothing stopped since the last full sweep: nothing to look for.
    if (_routineDepth > 0 || _sweeping) return;
    _sweeping = true;
    while (_routinesToSweep) {
        _routinesToSweep = false;
        std::size_t kept = 0;
        for (RoutineEntry* entry : _routines) {
            if (entry->stopped()) {
                _sweptEntries.push_back(entry);
            } else {
                _routines[kept++] = entry;
            }
        }
        _routines.resize(kept);
        // Destroying a frame may run destructors that start or stop other routines: the next pass takes
        // those.
        for (RoutineEntry* dead : _sweptEntries) {
            RoutineRecord* record = dead->record;
            *dead = RoutineEntry();
            dead->record = record;
            *record = RoutineRecord();
            // Becomes a spare only after its frame is destroyed, so a routine started by a
            // destructor in that frame cannot take this pair.
            _spareEntries.push_back(dead);
        }
        _sweptEntries.clear();
    }
    _sweeping = false;
}

void Scene::StopRoutine(Coroutine routine) {
    if (!routine) return;
    auto it =
        std::lower_bound(_routines.begin(), _routines.end(), routine.id,
                         [](const RoutineEntry* e, unsigned long long id) { return e->record->id < id; });
    // The search gives the first id not below the one asked for: with 1, 4 and 7 listed, 5 lands
    // on 7 and nothing is stopped. A handle to a routine already swept therefore does nothing.
    if (it != _routines.end() && (*it)->record->id == routine.id) StopEntry(**it);
    if (_routineDepth == 0) SweepRoutines();
}

void Scene::StopRoutines(const Component& owner) {
    if (!owner._routines) return;
    while (owner._routines)
        StopEntry(*owner._routines);
    if (_routineDepth == 0) SweepRoutines();
}

int Scene::runningRoutineCount() const {
    int n = 0;
    for (const auto& e : _routines)
        n += e->stopped() ? 0 : 1;
    return n;
}

void Scene::AddInvoke(Component& owner, std::function<void()> action, float first, float every) {
    if (every == 0.0f) {
        Debug::LogError("InvokeRepeating needs an interval above zero; '" + owner._gameObject->name() +
                        "' is called once.");
        // A negative interval marks a single call. With zero, the due time would not move on and
        // the action would run every frame.
        every = -1.0f;
    }
    _invokes.push_back({&owner, std::move(action), Time::timeAsDouble() + first, every});
}

void Scene::CancelInvokes(const Component& owner) {
    for (auto& i : _invokes)
        if (i.owner == &owner && !i.cancelled) i.cancelled = _invokesDirty = true;
}

void Scene::RunInvokes() {
    const double now = Time::timeAsDouble();
    // Invokes added by an action lie past this count and wait for a later frame.
    const std::size_t count = _invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_invokes[i].cancelled || now + kTimeEpsilon < _invokes[i].next) continue;
        if (_invokes[i].every < 0.0) {
            _invokes[i].cancelled = _invokesDirty = true;
        } else {
            // Counts from the due time, not from now, so late frames add no drift: due at 1.0, run
            // at 1.1, every 0.5, next at 1.5. After a long frame it catches up by one call per
            // frame.
            _invokes[i].next += _invokes[i].every;
        }
        _invokes[i].action();
    }
}

// [SECTION] Scene loading -------------------------------------------------------------------------

void Scene::SetBuildList(std::vector<SceneDefinition> scenes) {
    _buildList = std::move(scenes);
}

const std::string& Scene::activeSceneName() const {
    static const std::string kNone;
    return _activeSceneIndex >= 0 ? _buildList[_activeSceneIndex].name : kNone;
}

void Scene::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(_buildList.size())) {
        Debug::LogError("Scene index " + std::to_string(index) + " is not in the build list (" +
                        std::to_string(_buildList.size()) + " scenes).");
        return;
    }
    if (_inFrame) {
        // Replaces an earlier request, so the last LoadScene of a frame wins.
        _pendingLoad = index;
    } else {
        PerformLoad(index);
    }
}

void Scene::LoadScene(const std::string& name) {
    for (std::size_t i = 0; i < _buildList.size(); ++i) {
        if (_buildList[i].name == name) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    Debug::LogError("Scene '" + name + "' is not in the build list.");
}

AsyncOperation* Scene::LoadSceneAsync(int index) {
    if (index < 0 || index >= static_cast<int>(_buildList.size())) {
        Debug::LogError("Scene index " + std::to_string(index) + " is not in the build list.");
        return nullptr;
    }
    auto op = std::make_unique<AsyncOperation>();
    op->_sceneIndex = index;
    _asyncLoads.push_back(std::move(op));
    // The scene keeps ownership. StepAsyncLoads marks a finished operation without removing it, so
    // the caller can still read it.
    return _asyncLoads.back().get();
}

AsyncOperation* Scene::LoadSceneAsync(const std::string& name) {
    for (std::size_t i = 0; i < _buildList.size(); ++i)
        if (_buildList[i].name == name) return LoadSceneAsync(static_cast<int>(i));
    Debug::LogError("Scene '" + name + "' is not in the build list.");
    return nullptr;
}

void Scene::StepAsyncLoads() {
    for (std::size_t i = 0; i < _asyncLoads.size(); ++i) {
        AsyncOperation& op = *_asyncLoads[i];
        if (op._done) continue;
        op._elapsed += Time::unscaledDeltaTime();
        // A load time of zero counts as loaded at once, which also avoids the division.
        float loaded = _asyncLoadSeconds > 0.0
                           ? static_cast<float>(std::min(1.0, op._elapsed / _asyncLoadSeconds))
                           : 1.0f;
        // Progress holds at 0.9 until activation is allowed: 1 of 2 seconds gives 0.45.
        op._progress = 0.9f * loaded;
        if (loaded >= 1.0f && op.allowSceneActivation) {
            int index = op._sceneIndex;
            op._progress = 1.0f;
            op._done = true;
            // Operations further down the list get no time in this frame.
            PerformLoad(index);
            return; // the list may have changed
        }
    }
}

void Scene::UnloadForSceneLoad() {
    std::vector<GameObject*> roots = this->roots();
    for (GameObject* root : roots)
        if (!root->_survivesSceneLoad && _owned.count(root)) DestroyNow(*root);
    for (auto& system : _systems)
        system->OnSceneUnloaded();
    SweepRoutines();
}

void Scene::PerformLoad(int index) {
    UnloadForSceneLoad();
    // Set before the build, so activeSceneName already gives the new name to builders and Awake.
    _activeSceneIndex = index;
    BeginBuild();
    _buildList[index].build(*this);
    EndBuild();
}

// Unique sequences leave no ties between different components. FindUpdateSlot compares the same
// way, and the two must stay in step.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    if (a->_order != b->_order) return a->_order < b->_order;
    return a->_sequence < b->_sequence;
}

} // namespace orbit
