/*
 * Turns a string into glyph quads in the object's plane and draws them in each camera pass that
 * sees its layer. DrawPass calls UpdateMesh, which compares the fields with a snapshot of the last
 * build and calls Rebuild only on a difference. Rebuild lays the lines out in font pixels, scales
 * them to world units and sorts the quads into one batch per atlas page. The font is shared with
 * other labels, while the meshes and materials belong to this component.
 */
#include "engine/render/components/text_mesh.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/render_system.h"
#include "engine/render/font.h"
#include "engine/render/render_device.h"
#include "engine/render/utf8.h"

namespace engine {

SM_DEFINE_COMPONENT(TextMesh) {
    f("text", &TextMesh::text);
    f("characterSize", &TextMesh::characterSize);
    f("fontSize", &TextMesh::fontSize);
    f("color", &TextMesh::color);
    f("anchor", &TextMesh::anchor);
    f("lineSpacing", &TextMesh::lineSpacing);
    f("outlineWidth", &TextMesh::outlineWidth);
    f("outlineColor", &TextMesh::outlineColor);
}

namespace {

// The outline copies sit on a circle around the glyph: four straight, four diagonal.
constexpr float Diagonal = 0.70710678f;
// All eight directions have length 1 (0.7071² + 0.7071² = 1), so a diagonal copy moves as far as a
// straight one. OutlineCopies sets the array size; raising it without adding entries leaves zero
// offsets, copies hidden right behind the glyph.
constexpr float OutlineDirections[TextMesh::OutlineCopies][2] = {
    {1, 0},
    {-1, 0},
    {0, 1},
    {0, -1},
    {Diagonal, Diagonal},
    {-Diagonal, Diagonal},
    {Diagonal, -Diagonal},
    {-Diagonal, -Diagonal},
};

}  // namespace

void TextMesh::Awake() {
    if (!_font) _font = render::Font::SharedDefault();
}

// The font is not among the reflected fields above, so the clone takes a share of it here.
void TextMesh::OnAfterClone(const Component& source) {
    _font = static_cast<const TextMesh&>(source)._font;
}

void TextMesh::OnEnable() {
    RenderSystem::Get().Add(static_cast<PassDrawer&>(*this));
    _registered = true;
}

// TryGet rather than Get, because Get would make a new system just to remove this drawer from it.
// The flag makes a second call harmless.
void TextMesh::OnDisable() {
    if (!_registered) return;
    _registered = false;
    if (auto* s = RenderSystem::TryGet()) s->Remove(static_cast<PassDrawer&>(*this));
}

// A quad is two triangles, six indices. Three visible glyphs with an outline give 3 * (1 + 8) = 27
// quads.
std::size_t TextMesh::QuadCount() const {
    std::size_t quads = 0;
    for (const auto& b : _batches) quads += b->mesh.IndexCount() / 6;
    return quads;
}

render::Bounds TextMesh::LocalBounds() const {
    render::Bounds bounds;
    for (const auto& b : _batches) bounds.Encapsulate(b->mesh.GetBounds());
    return bounds;
}

// A new field that affects the layout must be compared here and stored in Rebuild, or changing it
// leaves the old mesh on screen.
bool TextMesh::Changed() const {
    const Built& b = _last;
    return !_built || b.text != text || b.characterSize != characterSize ||
           b.fontSize != fontSize || b.color != color || b.anchor != anchor ||
           b.lineSpacing != lineSpacing || b.outlineWidth != outlineWidth ||
           b.outlineColor != outlineColor;
}

void TextMesh::UpdateMesh() {
    if (!_font) _font = render::Font::SharedDefault();
    if (Changed()) Rebuild();
}

// Fills the list up to the page asked for, so a first glyph on page 2 also makes batches 0 and 1,
// and the index stays equal to the page number.
TextMesh::Batch& TextMesh::BatchFor(int page) {
    const auto index = static_cast<std::size_t>(page);
    while (_batches.size() <= index) {
        auto batch = std::make_unique<Batch>();
        batch->mesh.name = "TextMesh";
        batch->material.shader = render::ShaderKind::Transparent;
        batch->material.name = "TextMesh";
        _batches.push_back(std::move(batch));
    }
    Batch& batch = *_batches[index];
    // Atlas pages are only ever added, never replaced; this keeps a batch on its page
    // even so.
    if (_font) batch.material.mainTexture = _font->Pages()[index];
    return batch;
}

void TextMesh::Rebuild() {
    ++_rebuilds;
    _built = true;
    // The snapshot is taken before the early return below, so an empty text also counts as built
    // and is not rebuilt every frame.
    _last.text.assign(text);
    _last.characterSize = characterSize;
    _last.fontSize = fontSize;
    _last.color = color;
    _last.anchor = anchor;
    _last.lineSpacing = lineSpacing;
    _last.outlineWidth = outlineWidth;
    _last.outlineColor = outlineColor;

    for (auto& b : _batches) b->mesh.Clear();
    _glyphCount = 0;
    if (!_font || text.empty()) return;

    render::Font& font = *_font;
    const float size = static_cast<float>(render::Font::GlyphSize(static_cast<float>(fontSize)));
    // World units per font pixel: characterSize 0.5 at 48 pixels gives about 0.0104. Raising
    // fontSize therefore sharpens the glyphs without enlarging the text. GlyphSize returns at
    // least 1, so the division holds for a fontSize of 0.
    const float toWorld = characterSize / size;
    const render::FontMetrics metrics = font.Metrics(size);
    const float lineStep = metrics.lineHeight * lineSpacing;
    const int lines = render::Font::LineCount(text);
    const float blockHeight =
        metrics.ascent - metrics.descent + lineStep * static_cast<float>(lines - 1);
    const float alongX = AnchorX(anchor);             // 0 left .. 1 right
    const float downFromTop = AnchorFromTop(anchor);  // 0 top .. 1 bottom
    // With ascent 40, descent -10, a line step of 60 and two lines, the block is 110 high.
    // Centred, the baselines are 110 * 0.5 - 40 = 15 and -45, so the text spans 55 to -55 around
    // the origin.
    const float firstBaseline = blockHeight * downFromTop - metrics.ascent;

    const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    const render::Color32 fill = render::ToColor32(color);
    const render::Color32 edge = render::ToColor32(outlineColor);
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);

    // Outlines first, then the glyphs: within one mesh the triangles blend in order,
    // so every glyph lands on top of every outline (neighbours' outlines included).
    for (int layer = outlined ? 0 : 1; layer < 2; ++layer) {
        const int copies = layer == 0 ? OutlineCopies : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float dx = layer == 0 ? OutlineDirections[copy][0] * outlineWidth : 0.0f;
            const float dy = layer == 0 ? OutlineDirections[copy][1] * outlineWidth : 0.0f;
            const render::Color32 tint = layer == 0 ? edge : fill;
            float baseline = firstBaseline;
            std::size_t i = 0;
            // The <= gives a trailing line feed its empty last line; that pass leaves i past the
            // end and stops the loop.
            while (i <= text.size()) {
                // Each line is placed by the anchor on its own, as the UI's labels are.
                std::size_t lineEnd = i;
                float width = 0.0f;
                // DecodeUtf8 moves the index past the code point it reads. Testing single bytes
                // for the line feed works because no multi-byte UTF-8 sequence contains that
                // value.
                while (lineEnd < text.size() && text[lineEnd] != '\n') {
                    width += font.GetGlyph(render::DecodeUtf8(text, lineEnd), size).advance;
                }
                float pen = -width * alongX;
                while (i < lineEnd) {
                    const render::Glyph& g = font.GetGlyph(render::DecodeUtf8(text, i), size);
                    // Blanks have no bitmap: they move the pen but add no quad.
                    if (g.width > 0) {
                        const float x0 = (pen + static_cast<float>(g.left)) * toWorld + dx;
                        const float x1 = x0 + static_cast<float>(g.width) * toWorld;
                        const float y1 = (baseline + static_cast<float>(g.top)) * toWorld + dy;
                        const float y0 = y1 - static_cast<float>(g.height) * toWorld;
                        const float page = static_cast<float>(render::Font::PageSize);
                        const float u0 = static_cast<float>(g.x) / page;
                        const float v0 = static_cast<float>(g.y) / page;
                        const float u1 = static_cast<float>(g.x + g.width) / page;
                        const float v1 = static_cast<float>(g.y + g.height) / page;
                        // Around the quad so its front faces -Z, towards the camera.
                        BatchFor(g.page).mesh.AddQuad({{x0, y0, 0}, normal, {u0, v0}, tint},
                                                      {{x0, y1, 0}, normal, {u0, v1}, tint},
                                                      {{x1, y1, 0}, normal, {u1, v1}, tint},
                                                      {{x1, y0, 0}, normal, {u1, v0}, tint});
                        if (layer == 1) ++_glyphCount;
                    }
                    pen += g.advance;
                }
                i = lineEnd + 1;  // past the line feed (or the end)
                baseline -= lineStep;
            }
        }
    }
}

void TextMesh::DrawPass(render::RenderDevice& device, const Camera& camera) {
    if (!(camera.cullingMask & (1u << gameObject().layer))) return;
    UpdateMesh();
    // Batches outlive the text that needed them, so the count, not the list, tells whether there
    // is anything to draw.
    if (_glyphCount == 0) return;
    const glm::mat4 model = transform().localToWorldMatrix();
    for (const auto& b : _batches)
        if (b->mesh.IndexCount() > 0) device.DrawMesh(b->mesh, b->material, model);
}

}  // namespace engine
