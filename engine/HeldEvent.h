#pragma once
// A static event of the game (`static inline HeldEvent<int> OnSomething;`) whose listeners live in
// the world current on the calling thread: each game hears only its own raises.
#include <functional>

#include "engine/Event.h"
#include "engine/World.h"

namespace orbit {

template <class... Args> class HeldEvent {
public:
    constexpr HeldEvent() = default;

    Event<Args...>& get() const { return _event.get(); }

    template <class T> void Add(T* object, void (T::*method)(Args...)) const { get().Add(object, method); }
    template <class T> void Remove(T* object, void (T::*method)(Args...)) const {
        get().Remove(object, method);
    }
    void Add(void (*function)(Args...)) const { get().Add(function); }
    void Remove(void (*function)(Args...)) const { get().Remove(function); }
    ListenerId AddListener(std::function<void(Args...)> callable) const {
        return get().AddListener(std::move(callable));
    }
    void RemoveListener(ListenerId id) const { get().RemoveListener(id); }
    void RemoveAllListeners() const { get().RemoveAllListeners(); }
    bool HasSubscribers() const { return get().HasSubscribers(); }
    int Count() const { return get().Count(); }
    void Invoke(Args... args) const { get().Invoke(args...); }
    void operator()(Args... args) const { get().Invoke(args...); }

private:
    HeldValue<Event<Args...>> _event;
};

} // namespace orbit
