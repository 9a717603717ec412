#pragma once
// Base for a component of which a scene holds one. Instance() returns the cached
// one, or finds it in the loaded scenes (switched-off objects included) when none is
// cached or the cached one was destroyed. It never creates one.
#include "game/core/engine_names.h"

template <typename T>
class Singleton : public Component {
  public:
    static T* Instance() {
        if (!_instance) {
            if (engine::Engine* e = engine::Engine::TryCurrent())
                _instance = e->FindObjectOfType<T>(true);
        }
        return _instance.Get();
    }

  private:
    static inline Ref<T> _instance;
};
