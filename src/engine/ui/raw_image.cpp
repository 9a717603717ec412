/*
 * Holds one shared texture, loaded from a resource path or passed in, and draws it as a single
 * rectangle with the uv rectangle handed on unchanged. A failed load leaves the path set but no
 * texture, and then nothing is drawn.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/ui/ui_painter.h"

namespace engine {

SM_DEFINE_COMPONENT(RawImage) {
    f("texture", &RawImage::_texturePath);
    f("uvRect", &RawImage::uvRect);
}

void RawImage::Awake() {
    Graphic::Awake();
    if (!_texture && !_texturePath.empty()) Load();
}

void RawImage::OnAfterClone(const Component& source) {
    _texture = static_cast<const RawImage&>(source)._texture;  // copies share the picture
}

void RawImage::Load() {
    _texture = LoadTexture(_texturePath);
    if (!_texture)
        Log::Warning("RawImage on \"" + gameObject().name + "\": texture \"" + _texturePath +
                     "\" not found; drawing nothing.");
}

void RawImage::SetTexture(const std::string& resourcePath) {
    // A path that is already loaded is left alone; one whose load failed is tried, and warned
    // about, again on each call.
    if (resourcePath == _texturePath && (_texture || resourcePath.empty())) return;
    _texturePath = resourcePath;
    _texture.reset();
    if (!_texturePath.empty()) Load();
}

void RawImage::SetTexture(std::shared_ptr<render::Texture> texture) {
    // With the path forgotten, a later request for it loads again instead of matching and keeping
    // this texture.
    _texturePath.clear();
    _texture = std::move(texture);
}

glm::vec2 RawImage::PreferredSize(float) {
    if (!_texture) return glm::vec2(-1.0f);
    // A mirrored picture still has a positive size: uvRect.z = -0.5 on a texture 256 wide gives
    // 128.
    return {std::abs(uvRect.z) * static_cast<float>(_texture->Width()),
            std::abs(uvRect.w) * static_cast<float>(_texture->Height())};
}

void RawImage::Draw(UiPainter& painter, const LocalRect& rect) {
    if (!_texture) return;
    const glm::vec4 c = DrawColor();
    if (c.a <= 0.0f) return;
    painter.Rect(rect, c, _texture.get(), {uvRect.x, uvRect.y, uvRect.z, uvRect.w});
}

}  // namespace engine
