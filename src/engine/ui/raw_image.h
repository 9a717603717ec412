#pragma once
// A texture drawn as it is over the element's rectangle: a picture loaded by resource
// path, or one made in code, such as the colour image of a camera's render target (the
// garage and the reward screen show the car a viewer camera looks at this way). The
// picture is shared, not copied, so a render target's image is the one drawn this frame.
// Without a texture nothing is drawn: a viewer not yet given its picture stays empty.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
    SM_COMPONENT(RawImage, Graphic)
  public:
    void Awake() override;
    void OnAfterClone(const Component& source) override;

    // The part of the texture shown: x, y, width, height in texture coordinates from
    // the lower-left corner. A negative size mirrors the picture.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // A PNG under Resources ("Sprites/Flags/Japan"); "" clears it.
    void SetTexture(const std::string& resourcePath);
    // A texture made in code (a render target's colour texture); null clears it.
    void SetTexture(std::shared_ptr<render::Texture> texture);
    const std::shared_ptr<render::Texture>& texture() const { return _texture; }
    const std::string& texturePath() const { return _texturePath; }

    void Draw(UiPainter& painter, const LocalRect& rect) override;
    // The texture's size times its uv rect, in texels.
    glm::vec2 PreferredSize(float canvasScale) override;

  private:
    void Load();

    std::string _texturePath;
    std::shared_ptr<render::Texture> _texture;
};

}  // namespace engine
