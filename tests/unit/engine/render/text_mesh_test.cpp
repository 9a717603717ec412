// World-space text: glyph quads laid out around the object's origin, rebuilt only when
// something changed, drawn by the camera passes that see its layer.
#include "engine/render/components/text_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/font.h"
#include "offscreen_fixture.h"
#include "support/heap_counter.h"

namespace engine {
namespace {

// A headless scene (the null device counts what a GPU would draw): a camera four
// metres behind a text that faces it.
class TextMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        e.CreateScene("Text");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -4});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;  // no sky triangle in the counts
        label = GameObject::Create("Label")->AddComponent<TextMesh>();
        label->outlineWidth = 0.0f;
    }
    void TearDown() override { Log::SetEcho(true); }

    int DrawnTriangles() {
        e.RunFrame();
        return RenderSystem::Get().device().LastFrameStats().triangles;
    }

    Engine e;
    Camera* camera = nullptr;
    TextMesh* label = nullptr;
};

TEST_F(TextMeshTest, EveryGlyphThatShowsIsOneQuadAndOutlinesAddTheirCopies) {
    struct Case {
        const char* text;
        std::size_t glyphs;
    };
    const Case cases[] = {
        {"Rally 7", 6}, {"关卡 1", 3}, {"ab\ncd", 4}, {"  \n ", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        for (const bool outlined : {false, true}) {
            label->SetText(c.text);
            label->outlineWidth = outlined ? 0.03f : 0.0f;
            const int triangles = DrawnTriangles();
            const std::size_t copies = outlined ? 1 + TextMesh::OutlineCopies : 1;
            EXPECT_EQ(label->GlyphCount(), c.glyphs) << c.text;
            EXPECT_EQ(label->QuadCount(), c.glyphs * copies) << c.text << " outlined " << outlined;
            EXPECT_EQ(triangles, static_cast<int>(2 * c.glyphs * copies))
                << c.text << ": what the camera pass drew";
        }
    }
}

TEST_F(TextMeshTest, CamerasThatDoNotSeeItsLayerDrawNothing) {
    label->SetText("Bot");
    label->gameObject().layer = 5;
    camera->cullingMask = ~(1u << 5);
    EXPECT_EQ(DrawnTriangles(), 0);
    camera->cullingMask = 1u << 5;
    EXPECT_EQ(DrawnTriangles(), 6);
}

TEST_F(TextMeshTest, TheMeshIsRebuiltOnlyWhenTheTextOrAFieldChanges) {
    label->SetText("Speedy");
    e.RunFrames(3);
    EXPECT_EQ(label->RebuildCount(), 1u);
    label->SetText("Speedy");
    e.RunFrames(3);
    EXPECT_EQ(label->RebuildCount(), 1u) << "the same text again is no change";

    const std::function<void(TextMesh&)> changes[] = {
        [](TextMesh& t) { t.SetText("Speedy 2"); },
        [](TextMesh& t) { t.text += "!"; },
        [](TextMesh& t) { t.characterSize *= 2.0f; },
        [](TextMesh& t) { t.fontSize = 32; },
        [](TextMesh& t) {
            t.color = {1, 0, 0, 1};
        },
        [](TextMesh& t) { t.anchor = TextAnchor::LowerRight; },
        [](TextMesh& t) { t.lineSpacing = 1.5f; },
        [](TextMesh& t) { t.outlineWidth = 0.05f; },
        [](TextMesh& t) {
            t.outlineColor = {0, 0, 1, 1};
        },
    };
    std::uint64_t expected = 1;
    for (const auto& change : changes) {
        change(*label);
        e.RunFrames(2);
        EXPECT_EQ(label->RebuildCount(), ++expected);
    }
    // The text follows its object without a rebuild.
    label->transform().SetPosition({3, 1, 2});
    e.RunFrames(2);
    EXPECT_EQ(label->RebuildCount(), expected);
}

TEST_F(TextMeshTest, ASteadyFrameAllocatesNothing) {
    label->SetText("龙卷风 Rex");
    label->outlineWidth = 0.03f;
    TextMesh* second = GameObject::Create("Second")->AddComponent<TextMesh>();
    second->SetText("Bot 2");
    e.RunFrames(4);
    const std::string same = label->text;
    heap_counter::Scope scope;
    for (int i = 0; i < 10; ++i) {
        label->SetText(same);  // as a label set every frame to what it already says
        e.RunFrame();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(label->QuadCount(), 0u);
}

// Every anchor puts its point of the text block on the object's origin: the block is
// the widest line across and from the font's ascent to its descent down.
TEST_F(TextMeshTest, TheAnchorPicksThePointOfTheBlockAtTheOrigin) {
    const std::string text = "Nitro 9";
    label->SetText(text);
    label->characterSize = 0.8f;
    label->fontSize = 40;
    label->anchor = TextAnchor::UpperLeft;
    label->UpdateMesh();
    const render::Bounds upperLeft = label->LocalBounds();
    ASSERT_FALSE(upperLeft.Empty());

    auto font = render::Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    const float toWorld = 0.8f / 40.0f;
    const float width = font->MeasureText(text, 40) * toWorld;
    const render::FontMetrics m = font->Metrics(40);
    const float height = (m.ascent - m.descent) * toWorld;
    EXPECT_LE(upperLeft.max.y, 0.0f) << "hangs below the origin";
    EXPECT_GE(upperLeft.min.x, -0.01f) << "starts at the origin";

    for (int a = 0; a < 9; ++a) {
        label->anchor = static_cast<TextAnchor>(a);
        label->UpdateMesh();
        const glm::vec3 shift(-width * static_cast<float>(a % 3) * 0.5f,
                              height * static_cast<float>(a / 3) * 0.5f, 0.0f);
        const render::Bounds b = label->LocalBounds();
        EXPECT_NEAR(glm::distance(b.min, upperLeft.min + shift), 0.0f, 1e-4f) << "anchor " << a;
        EXPECT_NEAR(glm::distance(b.max, upperLeft.max + shift), 0.0f, 1e-4f) << "anchor " << a;
    }

    // Centred, each line on its own: a short line over a long one.
    label->anchor = TextAnchor::MiddleCenter;
    label->SetText("OO\nOOOOOO");
    label->UpdateMesh();
    const render::Bounds both = label->LocalBounds();
    EXPECT_NEAR(both.min.x, -both.max.x, 0.02f);
    float shortLineLeft = 1e9f;
    const auto vertices = label->BatchMesh(0).Vertices();
    for (const auto& v : vertices)
        if (v.position.y > both.Center().y) shortLineLeft = std::min(shortLineLeft, v.position.x);
    EXPECT_NEAR(shortLineLeft, both.min.x / 3.0f, 0.08f) << "the two-letter line is centred too";
}

// Glyphs that fill the font's first atlas page carry on in a new one; each page gets
// a mesh of its own that samples that page where the glyph's ink is.
TEST_F(TextMeshTest, TextSpreadOverTwoAtlasPagesSamplesEachPageAtItsGlyphs) {
    std::string many;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 110; ++cp) {
        // Three-byte UTF-8 for this block.
        many += static_cast<char>(0xE0 | (cp >> 12));
        many += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (cp & 0x3F));
    }
    label->fontSize = 120;
    label->SetText(many);
    label->UpdateMesh();
    ASSERT_GE(label->BatchCount(), 2u);
    std::set<const render::Texture*> pages;
    for (std::size_t i = 0; i < label->BatchCount(); ++i) {
        const render::Mesh& mesh = label->BatchMesh(i);
        if (mesh.IndexCount() == 0) continue;
        const render::Texture* page = label->BatchMaterial(i).mainTexture.get();
        ASSERT_NE(page, nullptr);
        pages.insert(page);
        const auto v = mesh.Vertices();
        int inked = 0;
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            const float size = static_cast<float>(page->Width());
            const int x0 = static_cast<int>(v[q].uv.x * size),
                      y0 = static_cast<int>(v[q].uv.y * size);
            const int x1 = static_cast<int>(v[q + 2].uv.x * size),
                      y1 = static_cast<int>(v[q + 2].uv.y * size);
            int ink = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ink += page->GetPixel(x, y).a > 128 ? 1 : 0;
            inked += ink > (x1 - x0) * (y1 - y0) / 20 ? 1 : 0;
        }
        EXPECT_EQ(inked, static_cast<int>(v.size() / 4)) << "page " << i;
    }
    EXPECT_EQ(pages.size(), label->BatchCount());
    EXPECT_EQ(label->QuadCount(), 110u);
}

// On a GPU: the text is drawn where the camera sees it, and an opaque box in front
// of it hides the part behind.
TEST(TextMeshOnScreen, DepthTestedAgainstTheSceneAndOutlined) {
    constexpr int Width = 270, Height = 480;
    Log::SetEcho(false);
    Engine e;
    e.CreateScene("Text");
    auto& rs = RenderSystem::Install(
        {.mode = render::DeviceMode::Offscreen, .width = Width, .height = Height});
    ASSERT_EQ(rs.device().Mode(), render::DeviceMode::Offscreen);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -4});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->SetText("LLL");
    label->characterSize = 0.8f;
    label->outlineWidth = 0.04f;
    e.RunFrame();
    render::Texture shot;
    ASSERT_TRUE(rs.device().ReadScreenPixels(shot));
    ASSERT_TRUE(shot.SavePng(render::test::OutputPath("text_mesh_outlined.png")));
    int white = 0, dark = 0, whiteRight = 0, left = Width, right = 0;
    double sumX = 0.0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const render::Color32 p = shot.GetPixel(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) {
                ++white;
                whiteRight += x > Width / 2 ? 1 : 0;
                sumX += x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (p.r < 40 && p.g < 40 && p.b < 40) ++dark;
        }
    EXPECT_GT(white, 400) << "the letters";
    EXPECT_GT(dark, 200) << "their outline against the grey";
    EXPECT_GT(whiteRight, white / 4) << "centred: the text reaches right of the middle";
    // Each L has its stem on the left: text read the right way round has its ink
    // leaning left; mirrored it would lean right.
    EXPECT_LT(sumX / std::max(white, 1), (left + right) / 2.0 - 3.0) << "not mirrored";

    // An opaque card between the camera and the right half of the text.
    GameObject* card = GameObject::Create("Card");
    const auto quad = std::make_shared<render::Mesh>();
    const glm::vec3 n(0, 0, -1);
    quad->AddQuad({{0, -2, 0}, n}, {{0, 2, 0}, n}, {{3, 2, 0}, n}, {{3, -2, 0}, n});
    card->transform().SetPosition({0, 0, -1});
    auto* renderer = card->AddComponent<MeshRenderer>();
    renderer->texture = "";
    renderer->shader = static_cast<int>(render::ShaderKind::Unlit);
    renderer->color = {0.9f, 0.1f, 0.1f, 1};
    renderer->Refresh();
    renderer->SetMesh(quad);
    e.RunFrame();
    ASSERT_TRUE(rs.device().ReadScreenPixels(shot));
    int whiteLeft = 0;
    whiteRight = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const render::Color32 p = shot.GetPixel(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) (x > Width / 2 + 2 ? whiteRight : whiteLeft)++;
        }
    EXPECT_EQ(whiteRight, 0) << "the card in front hides the right half";
    EXPECT_GT(whiteLeft, white / 4) << "the left half still shows";
}

}  // namespace
}  // namespace engine
