#pragma once
// Internal to the renderer: draws prepared passes with OpenGL 3.3. No GL header here;
// the GL state lives in the .cpp.
#include <memory>
#include <string>

#include "engine/render/render_pass.h"
#include "engine/render/render_stats.h"

namespace engine::render::detail {

class SdlWindow;
class GlStore;

class GlRenderer {
  public:
    // Null (logged) when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create(SdlWindow& window, RenderStats& stats);
    ~GlRenderer();

    const std::string& Name() const { return _name; }
    GlStore& Store() { return *_store; }

    void Execute(const PassData& pass);
    void Finish();
    bool ReadScreen(Texture& into);

  private:
    struct State;
    GlRenderer(SdlWindow& window, RenderStats& stats);

    SdlWindow& _window;
    RenderStats& _stats;
    std::shared_ptr<GlStore> _store;
    std::unique_ptr<State> _gl;
    std::string _name;
};

}  // namespace engine::render::detail
