/*
 * Gives each object a growing id, counted per world from 1, and a shared handle through which
 * every Ref learns of its end.
 */
#include "engine/Object.h"

#include "engine/Scene.h"
#include "engine/World.h"

namespace orbit {
namespace {
struct Ids {
    std::uint64_t newest = 0;
};
std::uint64_t& Newest() {
    return World::Get<Ids>().newest;
}
} // namespace

Object::Object() : _instanceId(++Newest()), _handle(std::make_shared<Object*>(this)) {}
std::uint64_t Object::newestInstanceId() {
    return Newest();
}

Object::Object(std::string name) : Object() {
    _name = std::move(name);
}

// Refs may outlive the object because they share the handle, so clearing it empties them all at
// once.
Object::~Object() {
    *_handle = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (Scene* scene = Scene::Current()) scene->Destroy(object, delay);
}

} // namespace orbit
