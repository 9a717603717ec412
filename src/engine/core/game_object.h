#pragma once
// A named thing in a scene: a Transform plus components. Created in a scene,
// destroyed at the end of the frame by Destroy (or at once by DestroyImmediate).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Creates an empty object in the active scene (or the given one).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same walk without a list, for paths that must not allocate. The visit must not
    // add or remove objects or components on the way.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Engine hooks.
    void OnParentChanged();

  private:
    friend class Engine;
    friend class Scene;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);

    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _wasActiveInHierarchy = false;  // last state the components were told about
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : _transform->children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& c : _components)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (Transform* c : _transform->children()) {
        auto more = c->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <typename T, typename Visit>
void GameObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : _components)
        if (auto* t = ComponentAs<T>(c.get())) visit(*t);
    for (Transform* c : _transform->children())
        c->gameObject().ForEachComponentInChildren<T>(visit, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Destroy at the end of this frame; DestroyImmediate at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
