/*
 * Adds the six rendering component types to the component registry in one call, which has to come
 * before anything looks them up there.
 */
#include "engine/render/components/render_components.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/particle_system.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/components/trail_renderer.h"

namespace engine {
void RegisterRenderComponents() {
    // A new rendering component type needs its own line here and its header above.
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<RenderSettings>();
    ComponentRegistry::Register<TextMesh>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<TrailRenderer>();
}
}  // namespace engine
