// Pictures drawn offscreen and checked pixel by pixel; the PNGs land in
// build/test-output/render for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_primitives.h"
#include "offscreen_fixture.h"

namespace engine::render {
namespace {

using test::ChannelDistance;
using test::OffscreenTest;

// Takes channels from 0 to 255, as in a colour picker, and scales them to 0 to 1.
glm::vec3 Rgb(int r, int g, int b) { return glm::vec3(r, g, b) / 255.0f; }

Color32 Expected(const glm::vec3& c) { return ToColor32(glm::vec4(c, 1.0f)); }

// Works out on the CPU the sky colour expected along a view ray. The direction must have unit
// length, so that y runs from -1 straight down to 1 straight up. With exponent 1, y = 0.5 gives an
// even mix of horizon and top.
glm::vec3 SkyAt(const SkyGradient& sky, const glm::vec3& dir) {
    // Rounding can push y slightly past 1, which would carry the mix beyond its end colours.
    const float h = std::clamp(dir.y, -1.0f, 1.0f);
    return h >= 0 ? glm::mix(sky.horizon, sky.top, std::pow(h, sky.exponent))
                  : glm::mix(sky.horizon, sky.bottom, std::pow(-h, sky.exponent));
}

FrameParams CubeScene() {
    FrameParams p;
    p.camera.position = {0.0f, 1.5f, -4.0f};
    // The way from the camera to the origin is minus its position, so the cube's centre lands in
    // the middle of the screen.
    p.camera.rotation = LookRotation(-p.camera.position);
    p.camera.fieldOfView = 60.0f;
    p.sky = {Rgb(40, 90, 200), Rgb(180, 210, 240), Rgb(90, 100, 80), 1.0f};
    // The direction is the way the light travels: down, and towards +Z. It therefore strikes the
    // cube's top and its -Z face.
    p.light = {glm::normalize(glm::vec3(0.5f, -1.0f, 0.8f)), glm::vec3(1.0f), 1.0f};
    p.ambient = glm::vec3(0.3f);
    return p;
}

TEST_F(OffscreenTest, LitCubeOnASkyGradient) {
    const FrameParams scene = CubeScene();
    const Mesh cube = MakeBox({1.6f, 1.6f, 1.6f});
    const Material red{.shader = ShaderKind::LitTextured,
                       .color = glm::vec4(Rgb(200, 60, 40), 1.0f)};
    device->BeginFrame(scene);
    device->DrawMesh(cube, red, glm::mat4(1.0f));
    device->EndFrame();
    const Texture screen = Screen();
    ASSERT_TRUE(screen.SavePng(test::OutputPath("lit_cube.png")));
    // One draw for the sky and one for the cube.
    EXPECT_EQ(device->Stats().drawCalls, 2);

    // The centre ray meets the cube's -Z face: lambert with ambient on the face colour.
    const glm::vec3 toLight = -scene.light.direction;
    // Before scaling, the light's length is about 1.375, so the front gets 0.8 / 1.375 = 0.58.
    // With 0.3 ambient the red channel comes to 200 * 0.88, about 176.
    const float lambert = std::max(glm::dot(glm::vec3(0, 0, -1), toLight), 0.0f);
    const Color32 front = Expected(Rgb(200, 60, 40) * (scene.ambient + lambert));
    EXPECT_LE(ChannelDistance(screen.GetPixel(Width / 2, Height / 2), front), 3);
    // The top face catches more sun than the front: it must come out brighter.
    const glm::vec3 topHit = WorldToScreen(scene.camera, {0, 0, Width, Height}, {0, 0.8f, 0});
    // Starts at the projected centre of the top face and steps three rows down, towards the
    // camera's side. The face is seen at a flat angle, but three rows still stay on it.
    const Color32 top = screen.GetPixel(static_cast<int>(topHit.x), static_cast<int>(topHit.y) - 3);
    // The top gets 1 / 1.375 = 0.73, and with ambient 1.03, so red comes to about 205 against 176
    // on the front.
    const float topLambert = std::max(glm::dot(glm::vec3(0, 1, 0), toLight), 0.0f);
    EXPECT_LE(ChannelDistance(top, Expected(Rgb(200, 60, 40) * (scene.ambient + topLambert))), 3);

    // Corners show the sky along their own view rays: above the horizon at the top,
    // below it at the bottom.
    const Viewport vp{0, 0, Width, Height};
    for (glm::ivec2 corner :
         {glm::ivec2(0, Height - 1), glm::ivec2(Width - 1, 0), glm::ivec2(0, 0)}) {
        // Half a pixel is added because a pixel's colour belongs to its centre, not to its
        // lower-left corner.
        const Ray ray = ScreenToRay(scene.camera, vp, glm::vec2(corner) + 0.5f);
        EXPECT_LE(ChannelDistance(screen.GetPixel(corner.x, corner.y),
                                  Expected(SkyAt(scene.sky, ray.direction))),
                  3)
            << corner.x << "," << corner.y;
    }
    // Confirms that the corners really lie on both sides of the horizon. Otherwise one half of the
    // gradient could go untested.
    EXPECT_GT(ScreenToRay(scene.camera, vp, {0.5f, Height - 0.5f}).direction.y, 0.0f);
    EXPECT_LT(ScreenToRay(scene.camera, vp, {0.5f, 0.5f}).direction.y, 0.0f);
}

TEST_F(OffscreenTest, BackFacesAreCulledUnlessDoubleSided) {
    // A quad facing -Z, in front of a camera looking along +Z, seen from the front and
    // turned around.
    const Mesh quad = MakeQuad(2, 2);
    struct Case {
        const char* name;
        float turnDegrees;
        bool doubleSided;
        bool visible;
    } cases[] = {{"front", 0, false, true},
                 {"back", 180, false, false},
                 {"back, double sided", 180, true, true}};
    for (const Case& c : cases) {
        FrameParams p;
        p.clear = ClearMode::Color;
        p.clearColor = {0, 0, 0, 1};
        Material white{.shader = ShaderKind::Unlit, .doubleSided = c.doubleSided};
        device->BeginFrame(p);
        // The turn is applied before the move, so the quad spins about its own centre and stays 3
        // units ahead. At 180 degrees its front faces away from the camera.
        device->DrawMesh(quad, white,
                         glm::rotate(glm::translate(glm::mat4(1), {0, 0, 3}),
                                     glm::radians(c.turnDegrees), glm::vec3(0, 1, 0)));
        device->EndFrame();
        const Color32 center = Screen().GetPixel(Width / 2, Height / 2);
        // White on black, so the red channel alone tells whether the quad was drawn.
        EXPECT_EQ(center.r, c.visible ? 255 : 0) << c.name;
        device->Present();
    }
}

TEST_F(OffscreenTest, ChineseTextLeavesInkInsideItsBox) {
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    const std::string text = "关卡 1";
    const float size = 48.0f;
    const glm::vec2 baseline(20.0f, 240.0f);
    device->BeginFrame({.clear = ClearMode::Color, .clearColor = {0, 0, 0, 1}});
    device->DrawText(*font, text, baseline, size, glm::vec4(1.0f, 0.9f, 0.2f, 1.0f));
    device->EndFrame();
    const Texture screen = Screen();
    ASSERT_TRUE(screen.SavePng(test::OutputPath("text_level_label.png")));

    const float width = font->MeasureText(text, size);
    const FontMetrics m = font->Metrics(size);
    // The box is one pixel larger on each side, to leave room for soft glyph edges and for the
    // cast to int.
    const int x0 = static_cast<int>(baseline.x) - 1, x1 = static_cast<int>(baseline.x + width) + 1;
    // y grows upward and descent is negative, so this is the bottom edge of the box and the ascent
    // gives the top.
    const int y0 = static_cast<int>(baseline.y + m.descent) - 1,
              y1 = static_cast<int>(baseline.y + m.ascent) + 1;
    int inside = 0, outside = 0;
    int firstGlyph = 0, digit = 0;
    // The digit is the last character, so it starts one advance before the end of the text.
    const float digitStart = baseline.x + width - font->GetGlyph(U'1', size).advance;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Background and faint edges are skipped. Red works as the measure because the text
            // colour has full red.
            if (screen.GetPixel(x, y).r < 128) continue;
            const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            (in ? inside : outside)++;
            // Ink within the first advance belongs to the first character, ink past digitStart to
            // the digit.
            if (in && x < baseline.x + font->GetGlyph(U'关', size).advance) ++firstGlyph;
            if (in && x >= digitStart) ++digit;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(firstGlyph, 150) << "关 is drawn";
    EXPECT_GT(digit, 60) << "1 is drawn";
    // Ink beyond those two counts must come from the middle character, as the space leaves none.
    EXPECT_GT(inside, firstGlyph + digit) << "卡 is drawn between them";
    // The text's colour survives (the yellow is not washed to white).
    EXPECT_LT(
        screen.GetPixel(static_cast<int>(baseline.x) + 12, static_cast<int>(baseline.y) + 12).b,
        128);
}

TEST_F(OffscreenTest, RenderTargetReadsBackUprightAndShowsOnScreen) {
    RenderTarget target(64, 32);
    FrameParams toTarget{.clear = ClearMode::Color, .clearColor = {0, 0, 1, 1}, .target = &target};
    device->BeginFrame(toTarget);
    // Covers x 0 to 15 and y 0 to 7 of a 64x32 target. If the picture came back upside down, the
    // red would sit at the top and pixel (2, 2) would be blue.
    device->DrawRect({0, 0, 16, 8}, {1, 0, 0, 1});  // lower-left corner
    device->EndFrame();
    // Fetches the drawn image into the colour texture's own pixels, which GetPixel reads below.
    ASSERT_TRUE(target.ReadPixels());
    const Texture& picture = *target.ColorTexture();
    EXPECT_EQ(picture.GetPixel(2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel(60, 30), (Color32{0, 0, 255, 255}));
    ASSERT_TRUE(target.SavePng(test::OutputPath("render_target.png")));

    // The target's picture drawn as a UI image keeps its lower-left corner there.
    device->BeginFrame({.clear = ClearMode::Color, .clearColor = {0, 0, 0, 1}});
    // Drawn at its own size, so target pixel (2, 2) appears at (102, 102) and (60, 28) at (160,
    // 128). Point (50, 50) lies outside and stays black.
    device->DrawImage({100, 100, 64, 32}, picture);
    device->EndFrame();
    const Texture screen = Screen();
    EXPECT_EQ(screen.GetPixel(102, 102), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(screen.GetPixel(160, 128), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(screen.GetPixel(50, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(OffscreenTest, BlendedSurfacesMixWithWhatIsBehind) {
    const Mesh quad = MakeQuad(1.5f, 4);
    const Mesh wall = MakeQuad(4, 4);
    const Material back{.shader = ShaderKind::Unlit, .color = {0.5f, 0.5f, 0.5f, 1}};
    const Material half{.shader = ShaderKind::Transparent, .color = {1, 0, 0, 0.5f}};
    const Material glow{.shader = ShaderKind::Additive, .color = {0, 0.25f, 0, 1}};
    const glm::mat4 far = glm::translate(glm::mat4(1), {0, 0, 5});
    // The quads are 1.5 wide around x = -1 and x = 1, which leaves a gap from -0.25 to 0.25. The
    // centre pixel looks through it at the bare wall.
    const glm::mat4 nearLeft = glm::translate(glm::mat4(1), {-1, 0, 4});
    const glm::mat4 nearRight = glm::translate(glm::mat4(1), {1, 0, 4});
    device->BeginFrame({.clear = ClearMode::Color, .clearColor = {0, 0, 0, 1}});
    // Drawn in the order of these calls, the two blended quads would mix with the black
    // background. The device has to draw the opaque wall first, whatever the order of submission.
    device->DrawMesh(quad, half, nearLeft);  // submitted before the wall behind it
    device->DrawMesh(quad, glow, nearRight);
    device->DrawMesh(wall, back, far);
    device->EndFrame();
    const Texture screen = Screen();
    // Left of centre only the transparent quad covers the wall, right only the glow.
    const Color32 left = screen.GetPixel(Width / 2 - 100, Height / 2);
    const Color32 right = screen.GetPixel(Width / 2 + 100, Height / 2);
    const Color32 between = screen.GetPixel(Width / 2, Height / 2);
    EXPECT_LE(ChannelDistance(between, {128, 128, 128, 255}), 1);
    // Half red over half grey: red is 0.5 + 0.5 * 0.5 = 0.75, or 191, and the other channels are
    // 0.5 * 0.5 = 0.25, or 64.
    EXPECT_LE(ChannelDistance(left, {191, 64, 64, 255}), 2);
    // The additive quad leaves the wall's grey in place and adds 0.25 to green: 0.5 + 0.25 = 0.75,
    // about 191.
    EXPECT_LE(ChannelDistance(right, {128, 192, 128, 255}), 2);
}

TEST_F(OffscreenTest, FogFadesDistantSurfacesToItsColour) {
    const Mesh quad = MakeQuad(200, 200);
    const Material white{.shader = ShaderKind::Unlit};
    FrameParams p{.clear = ClearMode::Color};
    // The fog starts at distance 10 and is complete at 50, rising evenly in between.
    p.fog = {true, glm::vec3(0.2f, 0.4f, 0.6f), 10.0f, 50.0f};
    const struct {
        float distance;
        float fog;
    } cases[] = {{5.0f, 0.0f}, {30.0f, 0.5f}, {80.0f, 1.0f}};
    // Distance 5 lies before the start and gives 0, 30 gives (30 - 10) / (50 - 10) = 0.5, and 80
    // lies past the end and stays at 1.
    for (const auto& c : cases) {
        device->BeginFrame(p);
        device->DrawMesh(quad, white, glm::translate(glm::mat4(1), {0, 0, c.distance}));
        device->EndFrame();
        // White mixes towards the fog colour by that share, so halfway gives (0.6, 0.7, 0.8).
        const Color32 expected = Expected(glm::mix(glm::vec3(1.0f), p.fog.color, c.fog));
        EXPECT_LE(ChannelDistance(Screen().GetPixel(Width / 2, Height / 2), expected), 2)
            << c.distance;
    }
}

}  // namespace
}  // namespace engine::render
