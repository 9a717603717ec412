/*
 * Gives UI tests a fresh engine, builders for small canvases and helpers for touch input. SetUp
 * goes through Start, and a test then makes a canvas, hangs elements or panels under it and
 * touches them. Each touch helper injects its events first and runs one frame after, so a test can
 * check the outcome as soon as the helper returns.
 */
#pragma once
// A headless engine with a null render device of a chosen size, and helpers to build
// small canvases in code and to touch them the way a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

// The defaults centre a 100 by 100 element on its parent. Callers fill this by position or with
// designated initialisers, so the field order matters to them.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(540, 960); }

    void Start(int width, int height) {
        Log::SetEcho(false);
        // Destroys the old engine before the next is built; assigning alone would construct the
        // new one while the old still lived.
        engine.reset();
        engine = std::make_unique<Engine>();
        render::DeviceConfig c;
        c.mode = render::DeviceMode::Null;
        c.width = width;
        c.height = height;
        RenderSystem::Install(c);
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return o;
    }

    GameObject* Element(const std::string& name, GameObject* parent, const Placement& p) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        RectTransform& r = RectTransform::Of(*o);
        r.SetAnchors(p.anchorMin, p.anchorMax);
        r.SetPivot(p.pivot);
        r.SetSizeDelta(p.size);
        r.SetAnchoredPosition(p.position);
        return o;
    }

    // A panel (plain coloured image) centred at a canvas position.
    GameObject* Panel(const std::string& name, GameObject* parent, glm::vec2 position,
                      glm::vec2 size, glm::vec4 color = glm::vec4(1.0f)) {
        GameObject* o = Element(name, parent, {.position = position, .size = size});
        o->AddComponent<Image>()->color = color;
        return o;
    }

    // Press and release fall into the same frame; use Press and Release when frames must pass
    // between them.
    void Tap(glm::vec2 p, int id = 0) {
        Input::InjectPointerDown(id, p);
        Input::InjectPointerUp(id, p);
        engine->RunFrame();
    }
    void Press(glm::vec2 p, int id = 0) {
        Input::InjectPointerDown(id, p);
        engine->RunFrame();
    }
    void MoveTo(glm::vec2 p, int id = 0) {
        Input::InjectPointerMove(id, p);
        engine->RunFrame();
    }
    void Release(glm::vec2 p, int id = 0) {
        Input::InjectPointerUp(id, p);
        engine->RunFrame();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace engine::test
