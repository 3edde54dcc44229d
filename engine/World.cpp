#include "engine/World.h"

namespace orbit {

namespace {
std::atomic<std::size_t> g_lastKey{0};
thread_local World* t_current = nullptr;

World& OwnWorld() {
    thread_local std::unique_ptr<World> own = std::make_unique<World>();
    return *own;
}
} // namespace

World::World() = default;

World::~World() {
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

World& World::Current() {
    return t_current ? *t_current : OwnWorld();
}

World::Scope::Scope(World& world) : _previous(t_current) {
    t_current = &world;
}

World::Scope::~Scope() {
    t_current = _previous;
}

std::size_t World::NewKey() {
    return g_lastKey.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* World::MakeSlot(std::size_t key, void* (*make)(), void (*destroy)(void*)) {
    // Made before it is placed: its constructor may make other states, which grows the table.
    void* state = make();
    _made.push_back({state, destroy});
    Place(key, state);
    return state;
}

void World::Place(std::size_t key, void* state) {
    if (key >= _byKey.size()) _byKey.resize(key + 1, nullptr);
    _byKey[key] = state;
}

} // namespace orbit
