#pragma once
// An offscreen GL device for tests that look at real pixels. No display is needed:
// SDL's offscreen driver runs on EGL with Mesa's software rasteriser.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/render/render_device.h"

namespace engine::render::test {

inline std::string OutputPath(const std::string& file) {
    const std::filesystem::path dir = std::filesystem::path(SM_TEST_OUT) / "render";
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

inline int ChannelDistance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr int Width = 270;
    static constexpr int Height = 480;

    void SetUp() override {
        Log::SetEcho(false);
        device =
            RenderDevice::Create({.mode = DeviceMode::Offscreen, .width = Width, .height = Height});
        ASSERT_NE(device, nullptr) << "offscreen GL must work without a display";
        ASSERT_EQ(device->DrawableSize(), glm::ivec2(Width, Height));
    }
    void TearDown() override { device.reset(); }

    // Reads the screen after the pass just ended.
    Texture Screen() {
        Texture screen;
        EXPECT_TRUE(device->ReadScreenPixels(screen));
        return screen;
    }

    std::unique_ptr<RenderDevice> device;
};

}  // namespace engine::render::test
