/*
 * Gives each object a growing id, starting at 1, and a shared slot that its destructor nulls so
 * that Refs read empty; destruction requests go to the current scene.
 */
#include "engine/Object.h"

#include "engine/Scene.h"

namespace orbit {
namespace {
std::uint64_t g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId), _handle(std::make_shared<Object*>(this)) {}
std::uint64_t Object::newestInstanceId() {
    return g_nextInstanceId;
}

Object::Object(std::string name) : Object() {
    _name = std::move(name);
}

Object::~Object() {
    *_handle = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    // Without a current scene the request does nothing.
    if (Scene* scene = Scene::Current()) scene->Destroy(object, delay);
}

} // namespace orbit
