#pragma once
// An off-screen image a camera pass draws into: a colour texture that materials and
// UI images can show (display copies of cars in the garage), and a depth buffer.
// Reading it back brings the picture to the CPU for PNG icons and tests.
#include <memory>
#include <string>

#include "engine/render/gpu_link.h"
#include "engine/render/texture.h"

namespace engine::render {

class RenderTarget {
  public:
    RenderTarget(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Drops the GPU images; the next pass recreates them at the new size.
    void Resize(int width, int height);

    // Shared so materials can keep showing it; its CPU pixels hold the last read-back.
    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }

    // Copies the drawn picture into ColorTexture()'s CPU pixels. False when nothing was
    // drawn into the target on a GPU (never drawn, or a null device).
    bool ReadPixels();
    // ReadPixels, then the colour texture as PNG.
    bool SavePng(const std::string& path);

    std::string name;

  private:
    friend struct detail::GpuAccess;

    int _width;
    int _height;
    std::shared_ptr<Texture> _color;
    mutable detail::GpuLink _gpu;
};

}  // namespace engine::render
