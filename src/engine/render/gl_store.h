#pragma once
// Internal to the renderer (includes OpenGL): the GPU copies of meshes, textures and
// render targets of one device, kept in a slot table the resources point into.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gpu_link.h"
#include "engine/render/mesh.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine::render::detail {

class SdlWindow;

class GlStore final : public GpuStore, public std::enable_shared_from_this<GlStore> {
  public:
    GlStore(SdlWindow& window, RenderStats& stats);
    ~GlStore() override;

    void Release(std::uint32_t slot) override;
    bool ReadTarget(std::uint32_t slot, Texture& into) override;

    // Frees released slots; the context must be current.
    void FlushReleases();
    // Frees everything (device shutdown, context current).
    void DestroyAll();

    struct MeshGpu {
        GLuint vao = 0;
        GLsizei count = 0;
        bool indexed = false;
    };
    // Null when the mesh has nothing to draw.
    const MeshGpu* PrepareMesh(const Mesh& mesh);
    // The GL texture to sample; a white texel for none, empty images and targets that
    // were never drawn.
    GLuint PrepareTexture(const Texture* texture);

    struct TargetGpu {
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    TargetGpu PrepareTarget(RenderTarget& target);
    // Bottom-up RGBA read of a framebuffer (0: the screen's back buffer).
    bool ReadFramebuffer(GLuint framebuffer, int width, int height, Texture& into);

  private:
    enum class Kind { Free, Mesh, Texture, Target };
    struct Slot {
        Kind kind = Kind::Free;
        // mesh
        MeshGpu mesh;
        GLuint vertexBuffer = 0, indexBuffer = 0;
        GLsizeiptr vertexCapacity = 0, indexCapacity = 0;
        // texture
        GLuint texture = 0;
        GLint minFilter = 0, magFilter = 0, wrap = 0;
        bool mipmapsBuilt = false;
        // texture and target size
        int width = 0, height = 0;
        // target
        GLuint framebuffer = 0, depth = 0;
    };

    bool Owns(const GpuLink& link) const;
    std::uint32_t NewSlot(Kind kind);
    void Destroy(Slot& slot);
    void Fill(GLenum kind, GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes,
              bool dynamic);
    void ApplySampler(Slot& slot, const Texture& texture);

    SdlWindow& _window;
    RenderStats& _stats;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _released;
    GLuint _white = 0;
};

}  // namespace engine::render::detail
