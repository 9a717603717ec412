/*
 * Keeps a sprite, loaded by path or handed over in code, plus an optional override, and turns
 * whichever one is shown into textured rectangles for the painter. Draw picks the route: one
 * rectangle for the plain case, up to nine for a bordered sprite, one cut rectangle for a partial
 * fill. The size methods read the same shown sprite, so an override changes the preferred and
 * native size along with the picture.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_painter.h"

namespace engine {

SM_DEFINE_COMPONENT(Image) {
    f("sprite", &Image::_spritePath);
    f("spriteRect", &Image::_spriteRect);
    f("type", &Image::type);
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    f("fillAmount", &Image::fillAmount);
    f("border", &Image::border);
    f("preserveAspect", &Image::preserveAspect);
}

void Image::Awake() {
    Graphic::Awake();
    // A sprite set before the element wakes is kept; the path is loaded only when nothing is there
    // yet.
    if (!_sprite && !_spritePath.empty())
        _sprite = Sprite::Load(_spritePath, _spriteRect, "Image on \"" + gameObject().name + "\"");
}

void Image::OnAfterClone(const Component& source) {
    const auto& s = static_cast<const Image&>(source);
    _sprite = s._sprite;  // copies share the loaded texture
}

void Image::SetSprite(const std::string& path, const glm::vec4& part) {
    // Asking again for a sprite that is already loaded does nothing, but a path whose load gave no
    // sprite is tried again on the next call.
    if (path == _spritePath && part == _spriteRect && (_sprite || path.empty())) return;
    _spritePath = path;
    _spriteRect = part;
    _sprite = Sprite::Load(path, part, "Image on \"" + gameObject().name + "\"");
}

void Image::SetSprite(Sprite sprite) {
    // If the old path stayed, a later request for it would match in the other SetSprite and return
    // early, leaving this sprite on show.
    _spritePath.clear();
    _spriteRect = glm::vec4(0.0f);
    _sprite = std::move(sprite);
}

void Image::SetOverrideSprite(const Sprite* sprite) {
    if (!sprite) {
        if (_hasOverride) _override = {};
        _hasOverride = false;
        return;
    }
    if (_hasOverride && _override.texture == sprite->texture) return;
    _override = *sprite;
    _hasOverride = true;
}

void Image::SetNativeSize() {
    const Sprite& s = shownSprite();
    // Without a sprite the rectangle keeps the size it has.
    if (!s) return;
    const glm::vec2 size = s.size();
    RectTransform& r = rectTransform();
    r.SetSize(0, size.x);
    r.SetSize(1, size.y);
}

glm::vec2 Image::PreferredSize(float) {
    const Sprite& s = shownSprite();
    return s ? s.size() : glm::vec2(-1.0f);
}

void Image::Draw(UiPainter& painter, const LocalRect& rect) {
    const glm::vec4 c = DrawColor();
    if (c.a <= 0.0f) return;
    const Sprite& s = shownSprite();
    const render::Texture* tex = s.texture.get();
    // Slicing needs a border and a sprite size to divide by; a Sliced image without them falls
    // through to the single stretched rectangle at the end.
    if (s && type == ImageType::Sliced && border != glm::vec4(0.0f) && s.size().x > 0 &&
        s.size().y > 0) {
        DrawSliced(painter, rect, s, c);
        return;
    }
    if (type == ImageType::Filled) {
        DrawFilled(painter, rect, s, c);
        return;
    }
    LocalRect r = rect;
    if (s && preserveAspect) {
        const glm::vec2 size = s.size();
        if (size.x > 0 && size.y > 0 && rect.size.x > 0 && rect.size.y > 0) {
            // The smaller ratio lets the whole sprite fit: a 100 by 50 sprite in a 200 by 200
            // rectangle gets k = min(2, 4) = 2, so it is drawn 200 by 100 and centred, with 50
            // units free above and below.
            const float k = std::min(rect.size.x / size.x, rect.size.y / size.y);
            r.size = size * k;
            r.min = rect.center() - r.size * 0.5f;
        }
    }
    painter.Rect(r, c, tex, s.uv());
}

void Image::DrawFilled(UiPainter& painter, const LocalRect& rect, const Sprite& s,
                       const glm::vec4& c) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const std::size_t axis = fillMethod == FillMethod::Vertical ? 1 : 0;
    LocalRect r = rect;
    render::Rect uv = s.uv();
    float* uvStart = axis == 0 ? &uv.x : &uv.y;
    float* uvSize = axis == 0 ? &uv.width : &uv.height;
    // Rectangle and texture lose the same share, so the picture is cropped, not squeezed: at
    // amount 0.25 a rectangle 200 wide loses 150 and keeps 50, and the uv width keeps a quarter
    // too.
    const float cut = r.size[axis] * (1.0f - amount);
    const float uvCut = *uvSize * (1.0f - amount);
    r.size[axis] -= cut;
    *uvSize -= uvCut;
    // Origin 1 moves the start past the cut, which holds the right or top edge in place.
    if (fillOrigin == 1) {
        r.min[axis] += cut;
        *uvStart += uvCut;
    }
    painter.Rect(r, c, s.texture.get(), uv);
}

void Image::DrawSliced(UiPainter& painter, const LocalRect& rect, const Sprite& s,
                       const glm::vec4& c) {
    // Border widths in local units, shrunk together when the rectangle is too small.
    glm::vec4 b = glm::max(border, glm::vec4(0.0f));
    // Borders of 30 and 30 in a rectangle 40 wide give sx = 40 / 60, so each is drawn 20 wide and
    // nothing is left for the middle column.
    const float sx = b.x + b.z > rect.size.x && b.x + b.z > 0 ? rect.size.x / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > rect.size.y && b.y + b.w > 0 ? rect.size.y / (b.y + b.w) : 1.0f;
    const glm::vec2 size = s.size();
    const render::Rect uv = s.uv();
    const float xs[4] = {rect.min.x, rect.min.x + b.x * sx, rect.max().x - b.z * sx, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + b.y * sy, rect.max().y - b.w * sy, rect.max().y};
    // The texture cuts use the unshrunk borders, so a shrunk corner still shows its whole border
    // piece, only smaller.
    const float us[4] = {uv.x, uv.x + uv.width * (b.x / size.x),
                         uv.x + uv.width * (1.0f - b.z / size.x), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.y / size.y),
                         uv.y + uv.height * (1.0f - b.w / size.y), uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Patches with no width or height are skipped, such as the left column when the left
            // border is 0.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            painter.Rect({{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}}, c,
                         s.texture.get(), {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
}

}  // namespace engine
