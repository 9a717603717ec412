// A steady frame (same meshes, same texts) allocates nothing, headless or on a GPU.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/render/camera_math.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_device.h"
#include "support/heap_counter.h"

namespace engine::render {
namespace {

// Holds the device, font, meshes and materials across frames, so that Frame reuses them and
// whatever building them allocates falls before the count starts.
class SteadyFrame : public ::testing::TestWithParam<DeviceMode> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        device = RenderDevice::Create({.mode = GetParam(), .width = 270, .height = 480});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so Frame never runs with a
        // null device or font.
        ASSERT_NE(device, nullptr);
        font = Font::LoadDefault();
        ASSERT_NE(font, nullptr);
        palette->Fill({200, 120, 40, 255});
        palette->Apply();
        materials[0] = {.shader = ShaderKind::LitTextured, .mainTexture = palette};
        materials[1] = {.shader = ShaderKind::Unlit, .color = {0.2f, 0.8f, 0.3f, 1}};
        materials[2] = {.shader = ShaderKind::Transparent, .color = {1, 1, 1, 0.4f}};
        materials[3] = {.shader = ShaderKind::Additive, .color = {1, 0.6f, 0.1f, 1}};
        meshes.push_back(MakeBox({1, 1, 1}));
        meshes.push_back(MakeCylinder(0.5f, 1, 8));
        meshes.push_back(MakeSphere(0.6f, 8, 6));
        skid = Mesh(MeshUsage::Dynamic);
        // Frame adds 40 quads of four vertices and six indices, 160 and 240 in all, which fits in
        // this reserve.
        skid.Reserve(256, 384);
    }

    void Frame(int frame) {
        FrameParams p;
        p.camera.position = {0, 4, -8};
        p.camera.rotation = LookRotation({0, -0.4f, 1});
        p.fog.enabled = true;
        // Odd frames draw into the icon target and even ones have none, so both paths are warmed
        // up and then counted.
        p.target = frame % 2 ? &icon : nullptr;
        device->BeginFrame(p);
        // Three meshes against four materials run through all 12 pairings. For i = 17 that is mesh
        // 2 with material 1, at x = 2, z = 4.
        for (int i = 0; i < 30; ++i)
            device->DrawMesh(meshes[i % meshes.size()], materials[i % 4],
                             glm::translate(glm::mat4(1), glm::vec3(i % 6 - 3, 0, i / 6 * 2)));
        // A trail rewritten each frame with the same size.
        skid.Clear();
        for (int q = 0; q < 40; ++q) {
            // The trail shifts by 0, 0.1 or 0.2 in turn, so its vertices change while their number
            // stays the same.
            const float z = static_cast<float>(q) * 0.5f + static_cast<float>(frame % 3) * 0.1f;
            skid.AddQuad({{-0.2f, 0.01f, z}}, {{0.2f, 0.01f, z}}, {{0.2f, 0.01f, z + 0.4f}},
                         {{-0.2f, 0.01f, z + 0.4f}});
        }
        device->DrawMesh(skid, materials[2], glm::mat4(1));
        for (int i = 0; i < 20; ++i) device->DrawRect({i * 10.0f, 10, 8, 8}, {1, 1, 1, 0.5f});
        device->PushClipRect({0, 100, 200, 100});
        device->DrawImage({0, 100, 64, 64}, *palette);
        device->DrawText(*font, "关卡 12", {10, 150}, 28, {1, 1, 1, 1});
        // The clip spans y 100 to 200, so the text at y 300 needs it popped first.
        device->PopClipRect();
        device->DrawText(*font, "Coins: 1250", {10, 300}, 20, {1, 0.9f, 0.2f, 1});
        device->EndFrame();
        device->PumpEvents();
        device->Present();
    }

    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<Font> font;
    std::shared_ptr<Texture> palette = std::make_shared<Texture>(64, 64);
    Material materials[4];
    std::vector<Mesh> meshes;
    Mesh skid;
    RenderTarget icon{64, 64};
};

TEST_P(SteadyFrame, AllocatesNothingAfterWarmUp) {
    // Four warm-up frames take in both targets and all three trail shifts, so first-use
    // allocations happen before the scope opens.
    for (int frame = 0; frame < 4; ++frame) Frame(frame);
    heap_counter::Scope count;
    for (int frame = 4; frame < 14; ++frame) Frame(frame);
    EXPECT_EQ(count.Count(), 0u);
    // Guards against a pass by drawing nothing, which would also allocate nothing.
    EXPECT_GT(device->LastFrameStats().drawCalls, 30);
}

INSTANTIATE_TEST_SUITE_P(Modes, SteadyFrame,
                         ::testing::Values(DeviceMode::Null, DeviceMode::Offscreen),
                         [](const auto& info) {
                             return info.param == DeviceMode::Null ? "Null" : "Offscreen";
                         });

}  // namespace
}  // namespace engine::render
