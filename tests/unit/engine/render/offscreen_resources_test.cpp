// GPU copies of resources: when they are made, refreshed, shared and dropped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_primitives.h"
#include "offscreen_fixture.h"

namespace engine::render {
namespace {

using test::OffscreenTest;

// A full-screen image of a 4x4 point-sampled texture: screen pixels map to texels.
class TextureOnScreen : public OffscreenTest {
  protected:
    void SetUp() override {
        // The base makes the device and must run first. Point sampling keeps texels from blending,
        // so the tests can compare colours exactly.
        OffscreenTest::SetUp();
        texture.SetFilter(TextureFilter::Point);
        texture.Fill({10, 20, 30, 255});
        texture.Apply();
    }
    // Draws a full frame and reads the middle of one texel. For texel (1, 2) on the 270x480 screen
    // that is pixel 67 + 33 = 100 across and 240 + 60 = 300 up.
    Color32 TexelOnScreen(int tx, int ty) {
        device->BeginFrame({.clear = ClearMode::Color});
        device->DrawImage({0, 0, Width, Height}, texture);
        device->EndFrame();
        const Color32 c =
            Screen().GetPixel(tx * Width / 4 + Width / 8, ty * Height / 4 + Height / 8);
        // The screen is read before Present. Present then closes the frame, so that LastFrameStats
        // describes this very draw.
        device->Present();
        return c;
    }
    Texture texture{4, 4};
};

TEST_F(TextureOnScreen, ApplyCommitsEditsAndSendsOnlyWhatChanged) {
    EXPECT_EQ(TexelOnScreen(1, 2), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(device->LastFrameStats().textureUploads, 1);

    // Changes the pixels in memory but not the committed picture, so the next draw shows the old
    // colour and uploads nothing.
    texture.SetPixel(1, 2, {200, 100, 50, 255});
    EXPECT_EQ(TexelOnScreen(1, 2), (Color32{10, 20, 30, 255})) << "not applied yet";
    EXPECT_EQ(device->LastFrameStats().textureUploads, 0);

    texture.Apply();
    EXPECT_EQ(TexelOnScreen(1, 2), (Color32{200, 100, 50, 255}));
    // The neighbouring texel must come through the update unchanged.
    EXPECT_EQ(TexelOnScreen(2, 2), (Color32{10, 20, 30, 255}));
    // Two separate edits between draws both arrive.
    texture.SetPixel(0, 0, {1, 2, 3, 255});
    // Applied twice with no draw in between: the second Apply must add to the area waiting to be
    // sent, not replace it. The two texels are opposite corners.
    texture.Apply();
    texture.SetPixel(3, 3, {4, 5, 6, 255});
    texture.Apply();
    EXPECT_EQ(TexelOnScreen(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(TexelOnScreen(3, 3), (Color32{4, 5, 6, 255}));
    EXPECT_EQ(TexelOnScreen(1, 2), (Color32{200, 100, 50, 255}));
}

TEST_F(TextureOnScreen, ResizedAndDecodedTexturesAreSentWhole) {
    // Draws once at 4x4, so a GPU copy of the old size exists before the texture changes size.
    EXPECT_EQ(TexelOnScreen(0, 0), (Color32{10, 20, 30, 255}));
    Texture source(2, 2);
    source.Fill({90, 80, 70, 255});
    source.SetPixel(1, 1, {1, 1, 1, 255});
    // Decoding replaces both size and pixels, and the new picture is drawn without a call to
    // Apply.
    ASSERT_TRUE(texture.DecodePng(source.EncodePng()));  // 2x2 now: texels twice as big
    device->BeginFrame({.clear = ClearMode::Color});
    device->DrawImage({0, 0, Width, Height}, texture);
    device->EndFrame();
    const Texture screen = Screen();
    EXPECT_EQ(screen.GetPixel(10, 10), (Color32{90, 80, 70, 255}));
    // Each texel now covers 135x240 pixels, so (260, 470) falls in texel (1, 1) and (10, 10) in
    // texel (0, 0).
    EXPECT_EQ(screen.GetPixel(Width - 10, Height - 10), (Color32{1, 1, 1, 255}));
}

TEST_F(OffscreenTest, DynamicMeshesRewriteWithoutNewBuffers) {
    Mesh particles(MeshUsage::Dynamic);
    const Material smoke{.shader = ShaderKind::Transparent, .color = {1, 1, 1, 0.5f}};
    int allocationsAfterWarmUp = -1;
    for (int frame = 0; frame < 6; ++frame) {
        particles.Clear();
        // Gives 50 quads and then 43, 36, 29, 22 and 15, so each later frame fits in the buffers
        // made for the first.
        const int count = frame == 0 ? 50 : 50 - frame * 7;  // shrinking and growing again below 50
        for (int i = 0; i < count; ++i) {
            // Lays the quads out in rows of ten, 0.3 apart and 0.2 wide, so they do not overlap.
            const float x = static_cast<float>(i % 10) * 0.3f - 1.5f,
                        y = static_cast<float>(i / 10) * 0.3f;
            particles.AddQuad({{x, y, 0}}, {{x + 0.2f, y, 0}}, {{x + 0.2f, y + 0.2f, 0}},
                              {{x, y + 0.2f, 0}});
        }
        device->BeginFrame({.clear = ClearMode::Color});
        device->DrawMesh(particles, smoke, glm::translate(glm::mat4(1), {0, 0, 5}));
        // No EndFrame is needed before this, as Present closes the open pass itself.
        device->Present();
        // The mesh is rewritten in each frame and so is sent once per frame, even when no buffer
        // has to be made.
        EXPECT_EQ(device->LastFrameStats().meshUploads, 1);
        EXPECT_EQ(device->LastFrameStats().triangles, count * 2);
        if (frame == 0) {
            EXPECT_EQ(device->LastFrameStats().bufferAllocations, 2) << "vertices and indices";
        } else {
            EXPECT_EQ(device->LastFrameStats().bufferAllocations, 0) << "frame " << frame;
        }
        allocationsAfterWarmUp = device->LastFrameStats().bufferAllocations;
    }
    EXPECT_EQ(allocationsAfterWarmUp, 0);
    // An unchanged mesh is not sent again.
    device->BeginFrame({.clear = ClearMode::Color});
    // The model matrix differs from the last draw, but it is not part of the mesh, so nothing has
    // to be sent.
    device->DrawMesh(particles, smoke, glm::mat4(1));
    device->Present();
    EXPECT_EQ(device->LastFrameStats().meshUploads, 0);
}

TEST_F(OffscreenTest, ResourcesOutliveTheirDeviceAndMoveToTheNextOne) {
    const Mesh cube = MakeBox({2, 2, 2});
    auto texture = std::make_shared<Texture>(1, 1);
    texture->Fill({0, 255, 0, 255});
    texture->Apply();
    const Material green{.shader = ShaderKind::Unlit, .mainTexture = texture};
    const glm::mat4 model = glm::translate(glm::mat4(1), {0, 0, 5});
    // Leaves the frame open, without Present, so Stats still holds this frame's uploads when they
    // are checked at the end.
    auto draw = [&] {
        device->BeginFrame({.clear = ClearMode::Color});
        device->DrawMesh(cube, green, model);
        device->EndFrame();
        return Screen().GetPixel(Width / 2, Height / 2);
    };
    EXPECT_EQ(draw(), (Color32{0, 255, 0, 255}));
    {
        Mesh doomed = MakeBox({1, 1, 1});
        // Gives the mesh a GPU copy without drawing it, so that its destruction has something to
        // release.
        device->Upload(doomed);
    }                // released while its device lives: freed at the next pass
    // The old device is destroyed before the new one is made, while the cube and the texture live
    // on. They must notice the change and not reuse handles from the dead device.
    device.reset();  // the cube and texture now point at a dead device
    device =
        RenderDevice::Create({.mode = DeviceMode::Offscreen, .width = Width, .height = Height});
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(draw(), (Color32{0, 255, 0, 255}));
    // The new device starts with empty counters, so one mesh and one texture upload show that both
    // were sent again.
    EXPECT_EQ(device->Stats().meshUploads, 1);
    EXPECT_EQ(device->Stats().textureUploads, 1);
}

TEST_F(OffscreenTest, RenderTargetResizeRecreatesItsImages) {
    RenderTarget target(32, 32);
    // A pass that just clears is enough to give the target a picture to read back.
    auto drawInto = [&](glm::vec4 color) {
        device->BeginFrame({.clear = ClearMode::Color, .clearColor = color, .target = &target});
        device->EndFrame();
    };
    drawInto({1, 0, 0, 1});
    ASSERT_TRUE(target.ReadPixels());
    // Resizing discards the old picture. ReadPixels has to fail until a pass has run at the new
    // size, or it would hand out stale pixels.
    target.Resize(48, 16);
    EXPECT_FALSE(target.ReadPixels()) << "nothing drawn at the new size yet";
    drawInto({0, 1, 0, 1});
    ASSERT_TRUE(target.ReadPixels());
    EXPECT_EQ(target.ColorTexture()->Width(), 48);
    // The last pixel of the 48x16 image. Column 47 lies outside the old 32-pixel width, so it
    // proves that the new size is in use.
    EXPECT_EQ(target.ColorTexture()->GetPixel(47, 15), (Color32{0, 255, 0, 255}));
}

TEST_F(OffscreenTest, WindowEventsArriveInScreenPixels) {
    // Zeroed first, and again before each new event: SDL_Event is a union, so values from one kind
    // of event would show up as fields of the next.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    // SDL counts y from the top, the engine from the bottom. Half a pixel is added to reach the
    // pixel's centre, so (10, 20) arrives as (10.5, 480 - 20.5 = 459.5).
    e.button.y = 20;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window. A quarter across is 67.5 pixels, and
    // three quarters down is one quarter up, 120 pixels.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    const auto events = device->PumpEvents();
    // Copied because the pointers returned by find lead into this vector and must stay good while
    // the checks run.
    std::vector<WindowEvent> seen(events.begin(), events.end());
    // Returns the first event of the type, or null if none came, which is why the results are
    // asserted before use.
    auto find = [&](WindowEventType type) -> const WindowEvent* {
        for (const WindowEvent& ev : seen)
            if (ev.type == type) return &ev;
        return nullptr;
    };
    const WindowEvent* down = find(WindowEventType::MouseDown);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->button, 1);
    EXPECT_FLOAT_EQ(down->position.x, 10.5f);
    EXPECT_FLOAT_EQ(down->position.y, Height - 20.5f) << "y counts from the bottom";
    const WindowEvent* key = find(WindowEventType::KeyDown);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key, Key::F11);
    EXPECT_FALSE(device->IsFullscreen()) << "an offscreen surface has no full screen";
    const WindowEvent* touch = find(WindowEventType::TouchDown);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->id, 7);
    EXPECT_FLOAT_EQ(touch->position.x, Width * 0.25f);
    EXPECT_FLOAT_EQ(touch->position.y, Height * 0.25f);
    EXPECT_NE(find(WindowEventType::Quit), nullptr);
    // The first call took the whole queue, so each event is delivered once.
    EXPECT_TRUE(device->PumpEvents().empty());
}

}  // namespace
}  // namespace engine::render
