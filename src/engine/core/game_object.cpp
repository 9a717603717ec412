/*
 * Keeps an object's component list and its own active flag, and passes the consequences of a
 * change on to the current Engine. Creation, activation changes, attaching and destruction all end
 * in an engine call, so an engine must exist by then. The destroy functions drop null and already
 * destroyed targets first, which makes a repeated call harmless.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return Engine::Current().NewObject(std::move(name), scene);
}

// The Transform bypasses Attach, so it becomes component 0 without OnComponentAttached being
// called; that is why _awoken is set by hand.
GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), _scene(scene) {
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
    // A fresh object is active: its Transform counts as awake and enabled.
    _transform->_awoken = true;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor decides: under a switched-off root, a grandchild whose own flag is
    // true still yields false.
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Engine::Current().RefreshActivation(*this);
}

void GameObject::OnParentChanged() {
    if (!IsDestroyed()) Engine::Current().RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    _components.push_back(std::move(c));
    ref.SetCounted(!(_scene && _scene->isTemplateStore()));
    Engine::Current().OnComponentAttached(ref);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    // A type registered without a create function gives null too.
    if (!info || !info->create) return nullptr;
    auto c = info->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) Engine::Current().DestroyLater(*object);
}
void Destroy(Component* component) {
    if (component && !component->IsDestroyed()) Engine::Current().DestroyLater(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object && !object->IsDestroyed()) Engine::Current().DestroyNow(*object);
}
void DestroyImmediate(Component* component) {
    if (component && !component->IsDestroyed()) Engine::Current().DestroyNow(*component);
}

}  // namespace engine
