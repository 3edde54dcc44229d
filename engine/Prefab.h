#pragma once
// A template: a named builder that fills a fresh root object with children and components, wiring
// the references an editor would set. Scene::Instantiate builds and activates it.
#include <functional>
#include <string>

namespace orbit {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_build); }
    void Build(GameObject& root) const { _build(root); }

private:
    std::string _name;
    Builder _build;
};

} // namespace orbit
