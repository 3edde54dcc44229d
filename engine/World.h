#pragma once
// All of one game's state: what the static facades of the engine and the game (Time, Random, the
// current scene, the events, the singletons' instances) read and write lives in a world, and every
// facade forwards to the world current on the calling thread. A process may hold several worlds;
// each is used by one thread at a time.
//
// A thread's current world is the one a Scope made current there, else the thread's own, made on
// first use. A holder's state is made in a world on first use, from its default constructor, and
// goes with the world, in the reverse order of making, while that world is current.
//
// A world may borrow a holder from another (Borrow): a side run shares what it must with the game
// it measures, and owns everything else, so a holder added later is its own by default.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace orbit {

template <class T> class HeldValue;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the calling thread works in.
    static World& Current() {
        World* current = _current;
        return current ? *current : MakeOwn();
    }
    // Makes `world` current on the calling thread for the scope's life.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* _previous;
    };

    // The state of holder T in the current world.
    template <class T> static T& Get() { return Current().Of<T>(); }
    // The state of holder T in this world.
    template <class T> T& Of() {
        const std::size_t key = KeyOf<T>();
        if (void* state = _byKey[key]) return *static_cast<T*>(state);
        return Make<T>(key);
    }
    // From now on this world's T is `lender`'s, which must outlive this world (or its last use of T).
    template <class T> void Borrow(World& lender) { Place(KeyOf<T>(), &lender.Of<T>()); }
    template <class T> void Borrow(const HeldValue<T>& value, World& lender) {
        Place(value.key(), &value.in(lender));
    }

    // Keys are the process's, not a world's, and at most this many: a table of that size is read
    // without a bounds check on every facade call.
    static constexpr std::size_t kMaxKeys = 1024;
    // A key for a holder without a type of its own (HeldValue), below kMaxKeys (else the process stops).
    static std::size_t NewKey();
    // The state behind `key`, made by `make` on first use.
    void* Slot(std::size_t key, void* (*make)(), void (*destroy)(void*)) {
        if (void* state = _byKey[key]) return state;
        return MakeSlot(key, make, destroy);
    }

private:
    struct Made {
        void* state;
        void (*destroy)(void*);
    };

    template <class T> static std::size_t KeyOf() {
        static const std::size_t kKey = NewKey();
        return kKey;
    }
    template <class T> T& Make(std::size_t key) {
        return *static_cast<T*>(MakeSlot(
            key, []() -> void* { return new T(); }, [](void* state) { delete static_cast<T*>(state); }));
    }
    static World& MakeOwn(); // the thread's own world, current from then on
    void* MakeSlot(std::size_t key, void* (*make)(), void (*destroy)(void*));
    void Place(std::size_t key, void* state);

    static inline thread_local World* _current = nullptr; // read on every facade call: no guard

    std::array<void*, kMaxKeys> _byKey{}; // by key; null: not made yet
    std::vector<Made> _made;              // in the order made; the borrowed are not here
};

// One value held in the current world, for a static member that cannot be a type of its own:
// `static inline HeldValue<int> _count;` then `_count.get()`. Constant-initialised, so it is safe
// in any static initialiser; its key is taken on first use.
template <class T> class HeldValue {
public:
    constexpr HeldValue() = default;
    HeldValue(const HeldValue&) = delete;
    T& get() const { return *static_cast<T*>(World::Current().Slot(key(), &Make, &Destroy)); }
    T& in(World& world) const { return *static_cast<T*>(world.Slot(key(), &Make, &Destroy)); }
    // Read and written like the plain static it stands for.
    operator T&() const { return get(); }
    HeldValue& operator=(const T& value) {
        get() = value;
        return *this;
    }

private:
    friend class World;
    static void* Make() { return new T(); }
    static void Destroy(void* state) { delete static_cast<T*>(state); }
    std::size_t key() const {
        std::size_t key = _key.load(std::memory_order_acquire);
        if (key != 0) return key;
        std::size_t fresh = World::NewKey();
        // Another thread may have taken one first: theirs stands.
        if (_key.compare_exchange_strong(key, fresh, std::memory_order_acq_rel)) return fresh;
        return key;
    }
    mutable std::atomic<std::size_t> _key{0}; // 0: not taken yet
};

} // namespace orbit
