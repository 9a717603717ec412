/*
 * Queues meshes and overlay quads while a pass is open, then filters, sorts, counts and submits
 * them in one go at EndFrame. All state lives in Impl, where the null device has neither window
 * nor GL renderer, so calls that need one test the pointer first. BeginFrame works out the pass's
 * size, viewport and matrices, the draw calls add to the lists, and Present closes the frame by
 * swapping and rolling the counters over. The counting of passes, draws and triangles is done here
 * rather than on the GL side, which is what lets a headless run report the same numbers.
 */
#include "engine/render/render_device.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/camera_math.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_store.h"
#include "engine/render/render_pass.h"
#include "engine/render/sdl_window.h"
#include "engine/render/utf8.h"

namespace engine::render {

// After a successful Create, window and gl are either both set or both null, so code that has
// tested gl may use window as well.
struct RenderDevice::Impl {
    DeviceConfig config;
    std::unique_ptr<detail::SdlWindow> window;
    // Declared after window so that it is destroyed first, while the GL context that window owns
    // still exists.
    std::unique_ptr<detail::GlRenderer> gl;
    std::string rendererName = "null";
    RenderStats stats;
    RenderStats lastStats;
    std::vector<WindowEvent> events;

    // The pass in progress.
    bool inPass = false;
    // A copy, because pass.params points at it until EndFrame and the caller's own FrameParams may
    // be a temporary.
    FrameParams params;
    detail::PassData pass;
    // EndFrame appends the blended items here, so that the pass can be handed over as one
    // contiguous span.
    std::vector<detail::DrawItem> opaque;
    std::vector<detail::DrawItem> blended;
    OverlayBatcher overlay;
    std::uint64_t lastInvalidMeshVersion = 0;
    const Mesh* lastInvalidMesh = nullptr;

    // Asks the window each time, so a resize shows up in the next pass that draws to the screen.
    glm::ivec2 ScreenSize() const {
        return window ? window->DrawableSize() : glm::ivec2(config.width, config.height);
    }
    // A mesh that draws nothing, or would read past its vertices, is left out here so
    // the null and GL devices agree on what was drawn.
    bool Drawable(const Mesh& mesh) {
        if (mesh.TriangleCount() == 0) return false;
        if (mesh.IndicesValid()) return true;
        // A bad mesh would otherwise log in every frame. The same mesh logs again once its version
        // changes, since new contents may be bad in a new way.
        if (lastInvalidMesh != &mesh || lastInvalidMeshVersion != mesh.Version()) {
            lastInvalidMesh = &mesh;
            lastInvalidMeshVersion = mesh.Version();
            Log::Error("RenderDevice: mesh \"" + mesh.name + "\" has indices past its " +
                       std::to_string(mesh.VertexCount()) + " vertices and is not drawn");
        }
        return false;
    }
};

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::Create(const DeviceConfig& config) {
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    // A size of 0x-5 becomes 1x1, so the null device too reports a size of at least one pixel.
    impl->config.width = std::max(config.width, 1);
    impl->config.height = std::max(config.height, 1);
    if (config.mode != DeviceMode::Null) {
        impl->window = detail::SdlWindow::Open(impl->config);
        if (!impl->window) return nullptr;
        // Needs the context that Open has just made current. If this fails, impl goes out of scope
        // and its window closes with it.
        impl->gl = detail::GlRenderer::Create(*impl->window, impl->stats);
        if (!impl->gl) return nullptr;
        impl->rendererName = impl->gl->Name();
    }
    // These lists are emptied with clear(), which keeps their capacity, so typical frames do not
    // reallocate.
    impl->events.reserve(256);
    impl->opaque.reserve(1024);
    impl->blended.reserve(256);
    const char* mode = config.mode == DeviceMode::Window      ? "window"
                       : config.mode == DeviceMode::Offscreen ? "offscreen"
                                                              : "null";
    // The drawable size can differ from the configured one: a 540x960 window on a display scaled
    // by two logs 1080x1920.
    const glm::ivec2 size = impl->ScreenSize();
    Log::Info(std::string("RenderDevice: ") + mode + ", " + impl->rendererName + ", " +
              std::to_string(size.x) + "x" + std::to_string(size.y));
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
}

DeviceMode RenderDevice::Mode() const { return _impl->config.mode; }
const std::string& RenderDevice::RendererName() const { return _impl->rendererName; }
glm::ivec2 RenderDevice::DrawableSize() const { return _impl->ScreenSize(); }
bool RenderDevice::IsFullscreen() const { return _impl->window && _impl->window->Fullscreen(); }

void RenderDevice::SetFullscreen(bool fullscreen) {
    if (_impl->window) _impl->window->SetFullscreen(fullscreen);
}

void RenderDevice::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void RenderDevice::SetTitle(const std::string& title) {
    _impl->config.title = title;
    if (_impl->window) _impl->window->SetTitle(title);
}

std::span<const WindowEvent> RenderDevice::PumpEvents() {
    _impl->events.clear();
    if (_impl->window) _impl->window->Pump(_impl->events, _impl->config.f11TogglesFullscreen);
    return _impl->events;
}

void RenderDevice::Upload(const Mesh& mesh) {
    if (!_impl->gl) return;
    // GL calls go to whichever context is current on the thread, and an upload may come outside a
    // pass.
    _impl->window->MakeCurrent();
    _impl->gl->Store().PrepareMesh(mesh);
}

void RenderDevice::Upload(const Texture& texture) {
    if (!_impl->gl) return;
    _impl->window->MakeCurrent();
    _impl->gl->Store().PrepareTexture(&texture);
}

void RenderDevice::BeginFrame(const FrameParams& params) {
    Impl& d = *_impl;
    // A pass left open is drawn rather than thrown away with its queued items.
    if (d.inPass) EndFrame();
    d.inPass = true;
    d.params = params;
    const glm::ivec2 size = params.target
                                ? glm::ivec2(params.target->Width(), params.target->Height())
                                : d.ScreenSize();
    detail::PassData& p = d.pass;
    // Clears the span and overlay pointer left from the previous pass.
    p = detail::PassData{};
    p.params = &d.params;
    p.targetWidth = size.x;
    p.targetHeight = size.y;
    // Resolved before the projection, whose aspect ratio may be taken from this viewport.
    p.viewport = ResolveViewport(params.viewport, size.x, size.y);
    p.view = ViewMatrix(params.camera);
    p.projection = ProjectionMatrix(params.camera, AspectOf(params.camera, p.viewport));
    p.drawSky = params.clear == ClearMode::Sky;
    d.opaque.clear();
    d.blended.clear();
    // The overlay spans the whole target even when the camera's viewport covers only part of it.
    d.overlay.Begin(size.x, size.y);
    ++d.stats.passes;
}

void RenderDevice::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    Impl& d = *_impl;
    if (!d.inPass) return;
    // Depth is taken at the centre of the bounds, as a mesh's origin may lie far from its visible
    // part.
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.GetBounds().Center(), 1.0f));
    const glm::vec3 forward = d.params.camera.rotation * glm::vec3(0, 0, 1);
    // Distance along the view direction only: with the camera at (0, 0, -10) looking along +Z, a
    // centre at (3, 0, 5) has depth 15 whatever its x. Behind the camera it is negative.
    const float depth = glm::dot(center - d.params.camera.position, forward);
    const bool blend =
        material.shader == ShaderKind::Transparent || material.shader == ShaderKind::Additive;
    (blend ? d.blended : d.opaque).push_back({&mesh, &material, model, depth});
}

void RenderDevice::DrawRect(const Rect& rect, const glm::vec4& color) {
    if (_impl->inPass) _impl->overlay.AddRect(rect, {0, 0, 1, 1}, color, nullptr);
}

void RenderDevice::DrawImage(const Rect& rect, const Texture& texture, const Rect& uv,
                             const glm::vec4& color) {
    if (_impl->inPass) _impl->overlay.AddRect(rect, uv, color, &texture);
}

void RenderDevice::DrawQuad(const std::array<OverlayVertex, 4>& corners, const Texture* texture) {
    if (_impl->inPass) _impl->overlay.AddQuad(corners, texture);
}

void RenderDevice::PushClipRect(const Rect& rect) { _impl->overlay.PushClipRect(rect); }
void RenderDevice::PopClipRect() { _impl->overlay.PopClipRect(); }

// Outside a pass nothing is drawn, but the text is still walked and the end position returned.
glm::vec2 RenderDevice::DrawText(Font& font, std::string_view utf8, glm::vec2 baseline,
                                 float pixelSize, const glm::vec4& color) {
    Impl& d = *_impl;
    // With the baseline rounded as well, each line lands on whole pixels: a baseline of 100.4 and
    // a line height of 18.6 give lines at 100, 81 and 62.
    const float lineHeight = std::round(font.Metrics(pixelSize).lineHeight);
    const float pageSize = static_cast<float>(Font::PageSize);
    float x = baseline.x;
    float y = std::round(baseline.y);
    // No increment here, because DecodeUtf8 moves i past the bytes it read.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp == U'\n') {
            x = baseline.x;
            y -= lineHeight;
            continue;
        }
        const Glyph& g = font.GetGlyph(cp, pixelSize);
        // Glyphs without width only move the pen. The quad needs its lower edge, hence top minus
        // height: top 12 and height 15 put it 3 pixels below the baseline.
        if (g.width > 0 && d.inPass) {
            // Whole pixels keep the atlas texels one to one with the screen: crisp text.
            const Rect quad{std::round(x) + static_cast<float>(g.left),
                            y + static_cast<float>(g.top - g.height), static_cast<float>(g.width),
                            static_cast<float>(g.height)};
            const Rect uv{static_cast<float>(g.x) / pageSize, static_cast<float>(g.y) / pageSize,
                          static_cast<float>(g.width) / pageSize,
                          static_cast<float>(g.height) / pageSize};
            // Glyphs may sit on different atlas pages, and a change of page starts a new overlay
            // batch.
            d.overlay.AddRect(quad, uv, color,
                              font.Pages()[static_cast<std::size_t>(g.page)].get());
            // Counts glyphs submitted, including those the clip rect drops; overlayQuads counts
            // only the quads kept.
            ++d.stats.glyphs;
        }
        // The pen keeps its fraction so rounding errors do not add up: advances of 7.4 draw at 0,
        // 7 and 15.
        x += g.advance;
    }
    return {x, y};
}

void RenderDevice::EndFrame() {
    Impl& d = *_impl;
    if (!d.inPass) return;
    d.inPass = false;
    // Filtering comes before the counting and before firstBlended is taken, so skipped meshes
    // affect neither.
    std::erase_if(d.opaque, [&](const detail::DrawItem& item) { return !d.Drawable(*item.mesh); });
    std::erase_if(d.blended, [&](const detail::DrawItem& item) { return !d.Drawable(*item.mesh); });
    // Blended surfaces paint over what is behind them: farthest first.
    std::sort(
        d.blended.begin(), d.blended.end(),
        [](const detail::DrawItem& a, const detail::DrawItem& b) { return a.depth > b.depth; });
    // Must be read before the insert: 3 opaque and 2 blended items give 3, the index of the first
    // blended one.
    const std::size_t firstBlended = d.opaque.size();
    d.opaque.insert(d.opaque.end(), d.blended.begin(), d.blended.end());

    detail::PassData& p = d.pass;
    // Taken after the insert, which may move the vector's storage.
    p.items = d.opaque;
    p.firstBlended = firstBlended;
    p.overlay = &d.overlay;

    RenderStats& s = d.stats;
    if (p.drawSky) {
        ++s.drawCalls;
        s.triangles += 1;
    }
    for (const detail::DrawItem& item : p.items) {
        ++s.drawCalls;
        ++s.meshDraws;
        s.triangles += static_cast<int>(item.mesh->TriangleCount());
    }
    const auto quads = static_cast<int>(d.overlay.QuadCount());
    const auto batches = static_cast<int>(d.overlay.Batches().size());
    s.drawCalls += batches;
    s.overlayBatches += batches;
    s.overlayQuads += quads;
    // Two triangles a quad: 40 quads in 3 batches add 3 draw calls and 80 triangles.
    s.triangles += quads * 2;

    if (d.gl) d.gl->Execute(p);
    // The items span of the pass refers to this list, so it must not be read after this point.
    d.opaque.clear();
    d.blended.clear();
}

void RenderDevice::Present() {
    Impl& d = *_impl;
    if (d.inPass) EndFrame();
    if (d.window) d.window->Swap();
    // Rolled over after EndFrame, so a pass closed by Present still counts in this frame.
    d.lastStats = d.stats;
    d.stats = RenderStats{};
}

void RenderDevice::Finish() {
    if (_impl->gl) _impl->gl->Finish();
}

bool RenderDevice::ReadScreenPixels(Texture& into) {
    return _impl->gl ? _impl->gl->ReadScreen(into) : false;
}

const RenderStats& RenderDevice::Stats() const { return _impl->stats; }
const RenderStats& RenderDevice::LastFrameStats() const { return _impl->lastStats; }
// Keeps the last pass's value after EndFrame, until the next BeginFrame replaces it.
const Viewport& RenderDevice::CurrentViewport() const { return _impl->pass.viewport; }

}  // namespace engine::render
