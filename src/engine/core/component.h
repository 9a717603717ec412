#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order: Awake when
// the component first becomes part of an active object, OnEnable, Start before its
// first frame (or fixed step), then FixedUpdate / Update / LateUpdate while active and
// enabled, OnDisable, and OnDestroy when it goes away.
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;

class Component : public Object {
  public:
    ~Component() override;
    virtual const TypeInfo& GetType() const = 0;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // OnEnable has run and OnDisable has not: false already while an object is being
    // torn down, even though its flags still read active.
    bool isLive() const { return _enableDelivered; }

    // Routines owned by this component; stopped when it is disabled or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle callbacks (all optional).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Called by the engine after a clone's fields were copied, before Awake, so a
    // component can fix up state that is not a serialized field.
    virtual void OnAfterClone(const Component& /*source*/) {}

    // Engine bookkeeping.
    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable ran and OnDisable is owed
    bool _inStartQueue = false;
    int _behaviourSlot = -1;  // index in the engine's update list while live
    // Counted in its types' live counts while its object is in a scene (not a template).
    void SetCounted(bool counted);
    const TypeInfo* _countedAs = nullptr;
};

// Components are created through their type's factory; this gives a readable name.
inline const std::string& TypeName(const Component& c) { return c.GetType().name; }

// The component as a T, or null: dynamic_cast's answer. A type that declares itself with
// SM_COMPONENT is found by walking the reflected type chain (a few pointer compares);
// interfaces and unreflected subclasses fall back to dynamic_cast.
template <typename T>
concept DeclaredComponent = requires {
    typename T::ReflectedType;
}
&&std::is_same_v<typename T::ReflectedType, std::remove_cv_t<T>>;

template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (DeclaredComponent<T>) {
        if (!c) return nullptr;
        const TypeInfo* want = &T::StaticType();
        for (const TypeInfo* t = &c->GetType(); t; t = t->base)
            if (t == want) return static_cast<T*>(c);
        return nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
