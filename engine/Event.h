#pragma once
// A multicast event. Handlers are an object plus a member function (so the very same handler can be
// removed later), a plain function, or a callable with a returned id.
//
// Raising calls a snapshot of the handler list in subscription order: handlers added during a raise
// are called from the next raise on, handlers removed during a raise are still called in it.
// Removing removes the last matching entry. Snapshots reuse their storage, so a raise allocates
// nothing once the lists have grown to size.
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

namespace orbit {

using ListenerId = unsigned long long;

template <class... Args> class Event {
public:
    template <class T> void Add(T* object, void (T::*method)(Args...)) {
        _handlers.push_back(MakeMember(object, method));
    }
    template <class T> void Remove(T* object, void (T::*method)(Args...)) {
        Handler key = MakeMember(object, method);
        RemoveLastMatching([&](const Handler& h) { return h.SameTarget(key); });
    }
    void Add(void (*function)(Args...)) { _handlers.push_back(MakeFunction(function)); }
    void Remove(void (*function)(Args...)) {
        Handler key = MakeFunction(function);
        RemoveLastMatching([&](const Handler& h) { return h.SameTarget(key); });
    }
    ListenerId AddListener(std::function<void(Args...)> callable) {
        Handler h;
        h.id = ++_nextId;
        h.callable = std::move(callable);
        _handlers.push_back(std::move(h));
        return _nextId;
    }
    void RemoveListener(ListenerId id) {
        RemoveLastMatching([&](const Handler& h) { return h.id == id; });
    }
    void RemoveAllListeners() { _handlers.clear(); }

    bool HasSubscribers() const { return !_handlers.empty(); }
    int Count() const { return static_cast<int>(_handlers.size()); }

    void Invoke(Args... args) {
        if (_handlers.empty()) return;
        std::vector<Handler>& snapshot = AcquireSnapshot();
        snapshot.assign(_handlers.begin(), _handlers.end());
        for (const Handler& h : snapshot)
            h.Call(args...);
        ReleaseSnapshot();
    }
    // Raises only when someone listens, as the game's raisers do.
    void operator()(Args... args) { Invoke(args...); }

private:
    using Thunk = void (*)(void* object, const unsigned char* method, Args...);
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    struct Handler {
        void* object = nullptr;
        unsigned char method[kMethodBytes] = {};
        Thunk thunk = nullptr;
        ListenerId id = 0;
        std::function<void(Args...)> callable;

        bool SameTarget(const Handler& o) const {
            return id == 0 && object == o.object && thunk == o.thunk &&
                   std::memcmp(method, o.method, kMethodBytes) == 0;
        }
        void Call(Args... args) const {
            if (thunk) {
                thunk(object, method, args...);
            } else if (callable) {
                callable(args...);
            }
        }
    };

    template <class T> static Handler MakeMember(T* object, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= kMethodBytes, "member function pointer too large");
        Handler h;
        h.object = object;
        std::memcpy(h.method, &method, sizeof(Method));
        h.thunk = [](void* obj, const unsigned char* bytes, Args... args) {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<T*>(obj)->*m)(args...);
        };
        return h;
    }
    static Handler MakeFunction(void (*function)(Args...)) {
        using Function = void (*)(Args...);
        Handler h;
        std::memcpy(h.method, &function, sizeof(Function));
        h.thunk = [](void*, const unsigned char* bytes, Args... args) {
            Function f;
            std::memcpy(&f, bytes, sizeof(Function));
            f(args...);
        };
        return h;
    }

    template <class Pred> void RemoveLastMatching(Pred pred) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if (pred(*it)) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    // One reusable snapshot buffer per nesting depth, shared by every event of this signature that
    // the thread raises. A deque keeps outer snapshots in place when a nested raise adds a level.
    static std::deque<std::vector<Handler>>& SnapshotPool() {
        thread_local std::deque<std::vector<Handler>> pool;
        return pool;
    }
    static int& Depth() {
        thread_local int depth = 0;
        return depth;
    }
    static std::vector<Handler>& AcquireSnapshot() {
        auto& pool = SnapshotPool();
        int depth = Depth()++;
        if (static_cast<int>(pool.size()) <= depth) pool.resize(depth + 1);
        return pool[depth];
    }
    static void ReleaseSnapshot() {
        auto& pool = SnapshotPool();
        int depth = --Depth();
        pool[depth].clear();
    }

    std::vector<Handler> _handlers;
    ListenerId _nextId = 0;
};

} // namespace orbit
