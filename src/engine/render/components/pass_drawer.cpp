/*
 * Grows a mesh's GPU buffers ahead of use by uploading blank geometry of the full size.
 */
#include "engine/render/components/pass_drawer.h"

#include <vector>

#include "engine/render/components/render_system.h"
#include "engine/render/mesh.h"

namespace engine {

void ReserveGpuCopy(render::Mesh& mesh, std::size_t vertices, std::size_t indices) {
    if (vertices == 0 || indices == 0) return;
    const std::vector<render::Vertex> blank(vertices);
    const std::vector<std::uint32_t> zeros(indices, 0u);
    mesh.SetVertices(blank);
    mesh.SetIndices(zeros);
    RenderSystem::Get().device().Upload(mesh);
    // Clearing waits until the upload has seen the full-size data.
    mesh.Clear();
}

}  // namespace engine
