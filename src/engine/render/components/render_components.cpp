#include "engine/render/components/render_components.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_settings.h"

namespace engine {
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<RenderSettings>();
}
}  // namespace engine
