#pragma once
// A bare engine on the null renderer for tests of particle systems and trails, and a
// way to set a component's fields before it wakes (the pool is sized on waking).
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/render_components.h"
#include "engine/render/components/render_system.h"

namespace engine::test {

class EffectsWorld : public ::testing::Test {
  public:
    void SetUp() override {
        Log::SetEcho(false);
        RegisterRenderComponents();
        RenderSystem::Get();
    }

    template <typename T>
    T* Make(const std::function<void(T&)>& setup, const std::string& name = "Effect") {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        setup(*c);
        o->SetActive(true);
        return c;
    }

    Engine e;
};

}  // namespace engine::test
