#include "engine/World.h"

#include <cstdio>
#include <cstdlib>

namespace orbit {

namespace {
std::atomic<std::size_t> g_lastKey{0};
} // namespace

World::World() = default;

World::~World() {
    {
        Scope inThis(*this); // the states' destructors reach their neighbours through the facades
        // A destructor may make a state anew: it goes too.
        while (!_made.empty()) {
            Made last = _made.back();
            _made.pop_back();
            for (void*& slot : _byKey)
                if (slot == last.state) slot = nullptr;
            last.destroy(last.state);
        }
    }
    if (_current == this) _current = nullptr; // the thread's own, at the thread's end
}

World& World::MakeOwn() {
    thread_local std::unique_ptr<World> own;
    if (!own) own = std::make_unique<World>();
    _current = own.get();
    return *own;
}

World::Scope::Scope(World& world) : _previous(_current) {
    _current = &world;
}

World::Scope::~Scope() {
    _current = _previous;
}

std::size_t World::NewKey() {
    const std::size_t key = g_lastKey.fetch_add(1, std::memory_order_relaxed) + 1;
    if (key >= kMaxKeys) {
        std::fprintf(stderr, "World: more than %zu holders of state; raise World::kMaxKeys\n", kMaxKeys - 1);
        std::abort();
    }
    return key;
}

void* World::MakeSlot(std::size_t key, void* (*make)(), void (*destroy)(void*)) {
    // Made before it is placed: its constructor may make other states first.
    void* state = make();
    _made.push_back({state, destroy});
    Place(key, state);
    return state;
}

void World::Place(std::size_t key, void* state) {
    _byKey[key] = state;
}

} // namespace orbit
