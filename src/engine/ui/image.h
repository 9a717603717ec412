#pragma once
// A picture or a plain coloured panel in the element's rectangle. Simple stretches
// the sprite over the rectangle; Sliced keeps the sprite's borders unstretched (nine
// patches, for buttons and panels of any size); Filled shows only a part of it
// (fillAmount along x or y), which is how progress bars are drawn. Without a sprite
// the rectangle is filled with the colour.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
    SM_COMPONENT(Image, Graphic)
  public:
    void Awake() override;
    void OnAfterClone(const Component& source) override;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: fills from the left (or bottom), 1: from the right (or top).
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    // Sliced: the sprite's unstretched border in texels (left, bottom, right, top).
    glm::vec4 border{0.0f};
    // Simple: fit the sprite's shape inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // A sprite by resource path; `part` (x, y, width, height in texels) picks a piece
    // of the texture, all zero for the whole of it. "" clears it.
    void SetSprite(const std::string& resourcePath, const glm::vec4& part = glm::vec4(0.0f));
    // A sprite made in code (a render target's picture, a generated texture).
    void SetSprite(Sprite sprite);
    const std::string& spritePath() const { return _spritePath; }
    const Sprite& sprite() const { return _sprite; }
    // Shown instead of the sprite while set (a selectable's sprite swap); null clears.
    void SetOverrideSprite(const Sprite* sprite);
    const Sprite& shownSprite() const { return _hasOverride ? _override : _sprite; }
    // Sizes the rectangle to the sprite's texels.
    void SetNativeSize();

    void Draw(UiPainter& painter, const LocalRect& rect) override;
    glm::vec2 PreferredSize(float canvasScale) override;

  private:
    void DrawSliced(UiPainter& painter, const LocalRect& rect, const Sprite& s, const glm::vec4& c);
    void DrawFilled(UiPainter& painter, const LocalRect& rect, const Sprite& s, const glm::vec4& c);

    std::string _spritePath;
    glm::vec4 _spriteRect{0.0f};
    Sprite _sprite;
    Sprite _override;
    bool _hasOverride = false;
};

}  // namespace engine
