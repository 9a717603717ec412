#pragma once
// Text drawn in the world (name tags over cars, floating captions): UTF-8 text in the
// game's font laid out as glyph quads in the object's XY plane, facing -Z (towards a
// camera that looks along the object's +Z, as a label turned to the camera does).
// Blended like glass, so it is depth tested against the scene but writes no depth;
// an outline keeps a light text readable against sky and road alike.
//
// The mesh is rebuilt only when the text or a field has changed since the last
// draw, so a label that stays put costs one compare per frame and allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/components/pass_drawer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/text_anchor.h"

namespace engine::render {
class Font;
class RenderDevice;
}  // namespace engine::render

namespace engine {

class TextMesh : public Component, public PassDrawer {
    SM_COMPONENT(TextMesh, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const Component& source) override;

    std::string text;            // '\n' starts a new line
    float characterSize = 0.5f;  // em height in world units
    int fontSize = 48;           // pixels per em the glyphs are rasterised at
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;   // times the font's line height
    float outlineWidth = 0.0f;  // world units around each glyph; 0: none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    // Setting the same text again changes nothing.
    void SetText(std::string_view value) {
        if (value != text) text.assign(value);
    }

    // Brings the mesh up to date with the fields; a no-op when nothing changed.
    void UpdateMesh();
    // Queues the text into a camera's pass at the object's pose, when the camera sees
    // the object's layer.
    void DrawPass(render::RenderDevice& device, const Camera& camera) override;

    // After UpdateMesh: glyphs that show (spaces and line breaks do not), the quads
    // drawn for them (each outlined glyph adds its outline copies), and the box around
    // the quads in the object's space.
    std::size_t GlyphCount() const { return _glyphCount; }
    std::size_t QuadCount() const;
    render::Bounds LocalBounds() const;
    // How many times the mesh has been rebuilt.
    std::uint64_t RebuildCount() const { return _rebuilds; }
    // One mesh per atlas page, indexed by page (almost always just page 0); the mesh
    // of a page no glyph of this text comes from is empty.
    std::size_t BatchCount() const { return _batches.size(); }
    const render::Mesh& BatchMesh(std::size_t i) const { return _batches[i]->mesh; }
    const render::Material& BatchMaterial(std::size_t i) const { return _batches[i]->material; }

    // Copies of each glyph drawn behind it as its outline.
    static constexpr int OutlineCopies = 8;

  private:
    struct Batch {
        render::Mesh mesh{render::MeshUsage::Dynamic};
        render::Material material;
    };
    // What the mesh was last built from.
    struct Built {
        std::string text;
        float characterSize = 0.0f;
        int fontSize = 0;
        glm::vec4 color{0.0f};
        TextAnchor anchor = TextAnchor::MiddleCenter;
        float lineSpacing = 0.0f;
        float outlineWidth = 0.0f;
        glm::vec4 outlineColor{0.0f};
    };
    bool Changed() const;
    void Rebuild();
    Batch& BatchFor(int page);

    std::shared_ptr<render::Font> _font;
    std::vector<std::unique_ptr<Batch>> _batches;  // by atlas page; stable addresses
    std::size_t _glyphCount = 0;
    std::uint64_t _rebuilds = 0;
    bool _built = false;
    bool _registered = false;
    Built _last;
};

}  // namespace engine
