/*
 * Keeps a target's size, colour texture and GPU link in step, and reads the picture back through
 * the linked store.
 */
#include "engine/render/render_target.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine::render {

RenderTarget::RenderTarget(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _color(std::make_shared<Texture>()) {
    _color->_renderTargetImage = true;
    _color->SetWrap(TextureWrap::Clamp);
    _color->Resize(_width, _height);
}

void RenderTarget::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    // Both links go, so neither image is used at the old size.
    _gpu.Reset();
    _color->_gpu.Reset();
    _color->Resize(_width, _height);
}

bool RenderTarget::ReadPixels() {
    // The store is held weakly: once it is gone, reading back fails cleanly.
    auto store = _gpu.store.lock();
    if (!store || _gpu.slot == 0) return false;
    return store->ReadTarget(_gpu.slot, *_color);
}

bool RenderTarget::SavePng(const std::string& path) {
    if (!ReadPixels()) Log::Warning("RenderTarget: " + path + " saved without a drawn picture");
    return _color->SavePng(path);
}

}  // namespace engine::render
