/*
 * Runs the device in its null mode, where frames go through the usual calls and are counted but
 * produce no picture. Each test opens passes with BeginFrame, submits meshes, rectangles, images
 * or text, and then reads the counters. Stats holds the running frame; Present moves it to
 * LastFrameStats and starts again from zero. The tests also cover what must be left out of the
 * counts: broken meshes, draws outside a pass, and glyphs without ink.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_device.h"

namespace engine::render {
namespace {

class NullDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        device = RenderDevice::Create({.mode = DeviceMode::Null, .width = 540, .height = 960});
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<RenderDevice> device;
    Mesh cube = MakeBox({1, 1, 1});
    Material lit;
    Material glow{.shader = ShaderKind::Additive};
};

TEST_F(NullDeviceTest, CountsWhatAGpuWouldDraw) {
    ASSERT_EQ(device->Mode(), DeviceMode::Null);
    EXPECT_EQ(device->DrawableSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(device->PumpEvents().empty());
    device->BeginFrame({});  // sky: one draw, one triangle
    for (int i = 0; i < 3; ++i)
        device->DrawMesh(cube, lit, glm::translate(glm::mat4(1), glm::vec3(i, 0, 5)));
    device->DrawMesh(cube, glow, glm::mat4(1));
    Texture icon(8, 8);
    // Rectangle, image and rectangle in a row end up in one overlay batch, but each still adds its
    // own two triangles.
    device->DrawRect({0, 0, 100, 100}, glm::vec4(1));
    device->DrawImage({10, 10, 50, 50}, icon);
    device->DrawRect({0, 0, 10, 10}, glm::vec4(1));  // joins the icon's draw
    device->EndFrame();

    const RenderStats& s = device->Stats();
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.meshDraws, 4);
    EXPECT_EQ(s.overlayBatches, 1);
    // The sky, four boxes and one overlay batch: 6 draws.
    EXPECT_EQ(s.drawCalls, 1 + 4 + 1);
    // One triangle for the sky, 12 for each of four boxes and two for each of three overlay quads:
    // 1 + 48 + 6 = 55.
    EXPECT_EQ(s.triangles, 1 + 4 * 12 + 3 * 2);
    EXPECT_EQ(s.meshUploads, 0) << "nothing reaches a GPU";
}

TEST_F(NullDeviceTest, StatsCoverEveryPassUntilPresent) {
    RenderTarget target(64, 64);
    FrameParams toTarget;
    toTarget.target = &target;
    // Clearing to a colour draws no sky, so this pass adds just its mesh to the draw calls.
    toTarget.clear = ClearMode::Color;
    device->BeginFrame(toTarget);
    device->DrawMesh(cube, lit, glm::mat4(1));
    device->EndFrame();
    device->BeginFrame({});
    device->DrawMesh(cube, lit, glm::mat4(1));
    device->Present();  // closes the open pass too
    EXPECT_EQ(device->LastFrameStats().passes, 2);
    // The box in the target, then the sky and the box on the screen.
    EXPECT_EQ(device->LastFrameStats().drawCalls, 1 + 1 + 1);
    EXPECT_EQ(device->Stats().drawCalls, 0);
    EXPECT_FALSE(target.ReadPixels()) << "no picture without a GPU";
    Texture screen;
    EXPECT_FALSE(device->ReadScreenPixels(screen));
}

TEST_F(NullDeviceTest, EmptyAndBrokenMeshesDrawNothing) {
    Mesh empty;
    Mesh broken = MakeBox({1, 1, 1});
    std::vector<std::uint32_t> indices(broken.Indices().begin(), broken.Indices().end());
    // A box has 24 vertices, so 23 is its last valid index. One bad index is enough for the whole
    // mesh to be skipped.
    indices[4] = 999;
    broken.name = "Broken";
    broken.SetIndices(indices);
    // Emptied first, so that the message found below must come from these draws.
    Log::ClearLines();
    device->BeginFrame({.clear = ClearMode::Color});
    device->DrawMesh(empty, lit, glm::mat4(1));
    device->DrawMesh(broken, lit, glm::mat4(1));
    device->DrawMesh(cube, lit, glm::mat4(1));
    device->EndFrame();
    EXPECT_EQ(device->Stats().meshDraws, 1);
    EXPECT_TRUE(Log::Contains(
        "RenderDevice: mesh \"Broken\" has indices past its 24 vertices and is not drawn",
        LogLevel::Error));
}

// Covers calls before any BeginFrame, an EndFrame with no pass open, and a Present after them.
// None may crash or add to the counts.
TEST_F(NullDeviceTest, DrawsOutsideAPassAreIgnored) {
    device->DrawMesh(cube, lit, glm::mat4(1));
    device->DrawRect({0, 0, 10, 10}, glm::vec4(1));
    device->EndFrame();
    device->Present();
    EXPECT_EQ(device->LastFrameStats().drawCalls, 0);
}

TEST_F(NullDeviceTest, TextCountsOneQuadPerInkedGlyph) {
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    device->BeginFrame({.clear = ClearMode::Color});
    // Returns where the pen stops. The space makes no quad but still moves the pen, so the end
    // matches the measured width.
    const glm::vec2 end = device->DrawText(*font, "关卡 1", {20, 100}, 32, glm::vec4(1));
    device->EndFrame();
    EXPECT_EQ(device->Stats().glyphs, 3) << "the space has no ink";
    EXPECT_EQ(device->Stats().overlayBatches, 1);
    EXPECT_NEAR(end.x, 20 + font->MeasureText("关卡 1", 32), 1e-3);
}

}  // namespace
}  // namespace engine::render
