#pragma once
// Something that writes its own geometry for each camera pass: particles and trails
// face the camera, so their mesh depends on who is looking. The render system calls
// every registered drawer inside each camera pass, after the mesh renderers.
#include <cstddef>

namespace engine {

class Camera;
namespace render {
class Mesh;
class RenderDevice;
}  // namespace render

class PassDrawer {
  public:
    virtual ~PassDrawer() = default;
    // Queues this pass's draws. Checking the camera's culling layers is the drawer's job.
    virtual void DrawPass(render::RenderDevice& device, const Camera& camera) = 0;
};

// Makes a dynamic mesh's GPU copy as large as it will ever need to be, now, and leaves
// the mesh empty: an effect that fills up mid-race then never regrows its buffers.
void ReserveGpuCopy(render::Mesh& mesh, std::size_t vertices, std::size_t indices);

}  // namespace engine
