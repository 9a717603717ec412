/*
 * Draws one prepared pass at a time with OpenGL, in a fixed order: target and clear, opaque
 * meshes, sky, blended meshes, then the 2D overlay. Create builds the programs and the store that
 * holds the GPU copies, and Execute asks that store for each target, texture and mesh right before
 * using it. GL state carries over from step to step, so each stage sets what it depends on and the
 * mesh loop caches what it last set. Each entry point makes the window's context current before
 * its first GL call.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_store.h"
#include "engine/render/sdl_window.h"

namespace engine::render::detail {

// Ids start at 0, meaning not created, so the destructor can clean up after a Create that stopped
// halfway.
struct GlRenderer::State {
    MeshProgram mesh;
    SkyProgram sky;
    OverlayProgram overlay;
    GLuint emptyVao = 0;  // the sky's triangle needs no vertices, but core GL wants a VAO
    GLuint overlayVao = 0, overlayVertices = 0, overlayIndices = 0;
    GLsizeiptr overlayCapacity = 0;  // in quads
    // Index pattern for overlayCapacity quads, rebuilt only when that capacity grows.
    std::vector<std::uint32_t> quadIndices;
};

namespace {

constexpr GLsizeiptr InitialOverlayQuads = 1024;

enum class Blend { Opaque, Alpha, Additive };

// The default covers LitTextured and Unlit, the two opaque kinds.
Blend BlendOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Transparent:
            return Blend::Alpha;
        case ShaderKind::Additive:
            return Blend::Additive;
        default:
            return Blend::Opaque;
    }
}

// Sets depth writes along with blending: blended surfaces are depth tested but write no depth, so
// they don't hide what is drawn after them.
void SetBlend(Blend blend) {
    switch (blend) {
        case Blend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage accumulates in the target: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Blend::Additive:
            glEnable(GL_BLEND);
            // Colour is scaled by source alpha and added; the factors GL_ZERO, GL_ONE leave the
            // target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// These numbers go into the mesh program's mode uniform, so they must agree with what its shader
// tests. A value outside the enum falls through to 0, the lit mode.
int ModeOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::LitTextured:
            return 0;
        case ShaderKind::Unlit:
            return 1;
        case ShaderKind::Transparent:
            return 2;
        case ShaderKind::Additive:
            return 3;
    }
    return 0;
}

}  // namespace

// Keeps references only, so the window and the stats must outlive the renderer.
GlRenderer::GlRenderer(SdlWindow& window, RenderStats& stats)
    : _window(window), _stats(stats), _gl(std::make_unique<State>()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(SdlWindow& window, RenderStats& stats) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<GlRenderer> r(new GlRenderer(window, stats));
    window.MakeCurrent();
    State& g = *r->_gl;
    // On failure r is destroyed on return, and its destructor deletes whichever programs were
    // already built.
    if (!BuildMeshProgram(g.mesh) || !BuildSkyProgram(g.sky) || !BuildOverlayProgram(g.overlay))
        return nullptr;
    // Has to be owned by a shared_ptr: the store derives from enable_shared_from_this, and
    // resources refer to it through weak pointers.
    r->_store = std::make_shared<GlStore>(window, stats);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    r->_name = name ? name : "OpenGL";

    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.overlayVao);
    glGenBuffers(1, &g.overlayVertices);
    glGenBuffers(1, &g.overlayIndices);
    // The VAO records the attribute layout and the index buffer binding below, so Execute only
    // needs to bind the VAO to get both back.
    glBindVertexArray(g.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.overlayVertices);
    const GLsizei stride = sizeof(OverlayGpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayGpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayGpuVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayGpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayGpuVertex, textured)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.overlayIndices);
    // Unbound first, so that a later index buffer binding can't replace the one recorded in this
    // VAO.
    glBindVertexArray(0);
    return r;
}

GlRenderer::~GlRenderer() {
    // GL deletes act on the current context, so this comes before any of them.
    _window.MakeCurrent();
    // The store is null when Create failed on a shader. DestroyAll frees the GL objects now, while
    // the context is current, even if someone still holds the store.
    if (_store) _store->DestroyAll();
    State& g = *_gl;
    for (GLuint p : {g.mesh.id, g.sky.id, g.overlay.id})
        if (p) glDeleteProgram(p);
    for (GLuint vao : {g.emptyVao, g.overlayVao})
        if (vao) glDeleteVertexArrays(1, &vao);
    for (GLuint b : {g.overlayVertices, g.overlayIndices})
        if (b) glDeleteBuffers(1, &b);
}

void GlRenderer::Execute(const PassData& pass) {
    _window.MakeCurrent();
    // Needs the current context, hence after MakeCurrent; frees the slots of resources that died
    // since the last flush.
    _store->FlushReleases();
    State& g = *_gl;
    const FrameParams& params = *pass.params;

    // Framebuffer 0 is the window's own, used when the pass has no target.
    GLuint framebuffer = 0;
    if (params.target) framebuffer = _store->PrepareTarget(*params.target).framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    const Viewport& vp = pass.viewport;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport but obeys the scissor box, so a pass covering part of the
    // target clears only its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    // The write masks also apply to glClear: with depth writes off, the depth clear below would do
    // nothing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    switch (params.clear) {
        case ClearMode::Color:
            glClearColor(params.clearColor.r, params.clearColor.g, params.clearColor.b,
                         params.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky:
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
    // Vectors multiply from the right, so the view is applied before the projection.
    const glm::mat4 viewProjection = pass.projection * pass.view;

    auto drawSky = [&] {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(g.sky.id);
        // World direction of the view ray at a viewport position (x, y in -1..1).
        const CameraParams& cam = params.camera;
        const float tanHalf =
            cam.orthographic ? 0.0f : std::tan(glm::radians(cam.fieldOfView) * 0.5f);
        const float aspect = AspectOf(cam, vp);
        // Scales x and y by the half extents of the view at distance 1, then rotates into the
        // world. With a 90 degree field of view and aspect 2, the corner (1, 1) becomes (2, 1, 1)
        // before rotation. An orthographic camera has tanHalf 0, so every pixel gets the forward
        // direction.
        const glm::mat3 ndcToDirection = glm::mat3_cast(glm::normalize(cam.rotation)) *
                                         glm::mat3(glm::vec3(tanHalf * aspect, 0, 0),
                                                   glm::vec3(0, tanHalf, 0), glm::vec3(0, 0, 1));
        glUniformMatrix3fv(g.sky.ndcToDirection, 1, GL_FALSE, glm::value_ptr(ndcToDirection));
        glUniform3fv(g.sky.top, 1, glm::value_ptr(params.sky.top));
        glUniform3fv(g.sky.horizon, 1, glm::value_ptr(params.sky.horizon));
        glUniform3fv(g.sky.bottom, 1, glm::value_ptr(params.sky.bottom));
        glUniform1f(g.sky.exponent, std::max(params.sky.exponent, 0.01f));
        glUniform1f(g.sky.clouds, params.sky.clouds);
        glUniform3fv(g.sky.cloudColor, 1, glm::value_ptr(params.sky.cloudColor));
        glUniform1f(g.sky.stars, params.sky.stars);
        glUniform1f(g.sky.sunGlow, params.sky.sunGlow);
        glUniform3fv(g.sky.toSun, 1, glm::value_ptr(params.sky.toSun));
        const float turn = glm::radians(params.sky.rotation);
        // Sent as cosine and sine of the angle, so 90 degrees becomes (0, 1).
        glUniform2f(g.sky.rotation, std::cos(turn), std::sin(turn));
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };

    auto beginMeshes = [&] {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The view mirrors Z (the game's camera looks along +Z), which turns outward
        // facing triangles clockwise on screen.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glUseProgram(g.mesh.id);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(g.mesh.texture, 0);
        glUniformMatrix4fv(g.mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        const glm::vec3 toLight = -params.light.direction;
        const float len = glm::length(toLight);
        // A direction of almost zero length can't be normalised; the light then comes from
        // straight above.
        const glm::vec3 toLightUnit = len > 1e-6f ? toLight / len : glm::vec3(0, 1, 0);
        glUniform3fv(g.mesh.toLight, 1, glm::value_ptr(toLightUnit));
        const glm::vec3 lightColor = params.light.color * params.light.intensity;
        glUniform3fv(g.mesh.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(g.mesh.ambient, 1, glm::value_ptr(params.ambient));
        glUniform3fv(g.mesh.cameraPosition, 1, glm::value_ptr(params.camera.position));
        glUniform1i(g.mesh.fogOn, params.fog.enabled ? 1 : 0);
        glUniform3fv(g.mesh.fogColor, 1, glm::value_ptr(params.fog.color));
        glUniform2f(g.mesh.fogRange, params.fog.start, params.fog.end);
    };

    // Opaque meshes, then the sky behind them, then blended meshes over both.
    int blend = -1, cull = -1, mode = -1;
    bool skyDone = !pass.drawSky;
    if (!pass.items.empty()) beginMeshes();
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        // Relies on items being ordered with all opaque ones before firstBlended. The test
        // precedes the skip for empty meshes, so the sky still comes first if the first blended
        // mesh has nothing to draw.
        if (i == pass.firstBlended && !skyDone) {
            drawSky();
            skyDone = true;
            beginMeshes();
            // drawSky changed blending, depth writes and culling behind the cached values, so they
            // are forgotten and set again.
            blend = cull = mode = -1;
        }
        const DrawItem& item = pass.items[i];
        const Material& m = *item.material;
        _store->PrepareTexture(m.mainTexture.get());  // binds it
        const GlStore::MeshGpu* gpu = _store->PrepareMesh(*item.mesh);
        if (!gpu) continue;
        const Blend b = BlendOf(m.shader);
        if (static_cast<int>(b) != blend) {
            SetBlend(b);
            blend = static_cast<int>(b);
        }
        // Blended materials are never culled, whatever doubleSided says.
        const int wantCull = b == Blend::Opaque && !m.doubleSided ? 1 : 0;
        if (wantCull != cull) {
            wantCull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        const int wantMode = ModeOf(m.shader);
        if (wantMode != mode) {
            glUniform1i(g.mesh.mode, wantMode);
            mode = wantMode;
        }
        // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2,
        // 1, 1) gives normals a factor of (0.5, 1, 1).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(g.mesh.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(g.mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(g.mesh.tint, 1, glm::value_ptr(m.color));
        glBindVertexArray(gpu->vao);
        if (gpu->indexed)
            glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
        else
            glDrawArrays(GL_TRIANGLES, 0, gpu->count);
    }
    // Reached with the sky pending when the pass has no items or no blended ones.
    if (!skyDone) drawSky();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    const OverlayBatcher& overlay = *pass.overlay;
    if (!overlay.Batches().empty()) {
        // Overlay positions are pixels of the whole target, while the pass viewport may cover only
        // part of it.
        glViewport(0, 0, pass.targetWidth, pass.targetHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.overlay.id);
        glUniform2f(g.overlay.targetSize, static_cast<float>(pass.targetWidth),
                    static_cast<float>(pass.targetHeight));
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(g.overlay.texture, 0);
        glBindVertexArray(g.overlayVao);
        const auto quads = static_cast<GLsizeiptr>(overlay.QuadCount());
        glBindBuffer(GL_ARRAY_BUFFER, g.overlayVertices);
        // Grows at least twofold. A first pass of 1500 quads allocates 1500, and a later one of
        // 1600 then gets 3000.
        if (quads > g.overlayCapacity) {
            g.overlayCapacity =
                std::max(quads, std::max(g.overlayCapacity * 2, InitialOverlayQuads));
            g.quadIndices.resize(static_cast<std::size_t>(g.overlayCapacity) * 6);
            for (GLsizeiptr q = 0; q < g.overlayCapacity; ++q) {
                const auto v = static_cast<std::uint32_t>(q * 4);
                // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6,
                // 4, 6, 7.
                const std::uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
                std::copy_n(pattern, 6, g.quadIndices.begin() + q * 6);
            }
            // Lands in overlayIndices because overlayVao is bound.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(g.quadIndices.size() * sizeof(std::uint32_t)),
                         g.quadIndices.data(), GL_STATIC_DRAW);
            ++_stats.bufferAllocations;
        }
        // Orphaning the buffer each pass lets the driver keep drawing the previous one.
        const GLsizeiptr bytes =
            g.overlayCapacity * 4 * static_cast<GLsizeiptr>(sizeof(OverlayGpuVertex));
        // Sized by capacity, not by this pass's quads, so it always holds the upload that follows.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(overlay.Vertices().size_bytes()),
                        overlay.Vertices().data());
        for (const OverlayBatch& batch : overlay.Batches()) {
            glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
            _store->PrepareTexture(batch.texture);
            // With an index buffer bound, the last argument is a byte offset: firstQuad 10 starts
            // at 10 * 6 * 4 = 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstQuad) *
                                                   6 * sizeof(std::uint32_t)));
        }
    }
    // Left on, the last batch's clip box would also cut later clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Blocks until the GPU has completed all commands issued so far.
void GlRenderer::Finish() {
    _window.MakeCurrent();
    glFinish();
}

// Reads the back buffer, whose content is undefined after a swap, so call it between drawing and
// presenting.
bool GlRenderer::ReadScreen(Texture& into) {
    _window.MakeCurrent();
    const glm::ivec2 size = _window.DrawableSize();
    return _store->ReadFramebuffer(0, size.x, size.y, into);
}

}  // namespace engine::render::detail
