/*
 * Drives the batcher on its own, without a render device, and checks the vertices, batches and
 * counters it leaves behind. The fixture opens a 540 by 960 frame before each test, and its two
 * helpers append 10 by 10 quads, plain or textured. Order of submission decides the result: a quad
 * can join only the latest draw, and a change of texture or clip between quads starts another.
 */
#include "engine/render/overlay_batcher.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

class OverlayBatcherTest : public ::testing::Test {
  protected:
    void SetUp() override { batcher.Begin(540, 960); }
    void Solid(float x, float y) {
        batcher.AddRect({x, y, 10, 10}, {0, 0, 1, 1}, glm::vec4(1), nullptr);
    }
    void Image(float x, float y, const Texture& t) {
        batcher.AddRect({x, y, 10, 10}, {0, 0, 1, 1}, glm::vec4(1), &t);
    }
    OverlayBatcher batcher;
    Texture atlas{4, 4}, icon{4, 4};
};

TEST_F(OverlayBatcherTest, SolidQuadsJoinTheOpenDrawWhateverItsTexture) {
    Solid(0, 0);
    Image(20, 0, atlas);  // the untextured batch takes the atlas
    Solid(40, 0);
    Image(60, 0, atlas);
    ASSERT_EQ(batcher.Batches().size(), 1u);
    EXPECT_EQ(batcher.Batches()[0].texture, &atlas);
    EXPECT_EQ(batcher.Batches()[0].quadCount, 4u);
    // The flag tells the shader which quads sample.
    EXPECT_EQ(batcher.Vertices()[0].textured, 0.0f);
    // A quad has four vertices, so index 4 is the first corner of the second quad, the atlas one.
    EXPECT_EQ(batcher.Vertices()[4].textured, 1.0f);
}

TEST_F(OverlayBatcherTest, ATextureChangeStartsANewDrawAndKeepsOrder) {
    Image(0, 0, atlas);
    Image(10, 0, icon);
    Image(20, 0, atlas);  // must not merge with the first: it paints over the icon
    ASSERT_EQ(batcher.Batches().size(), 3u);
    EXPECT_EQ(batcher.Batches()[2].firstQuad, 2u);
    EXPECT_EQ(batcher.Batches()[2].texture, &atlas);
}

TEST_F(OverlayBatcherTest, ClipRectsNestAndSplitDraws) {
    Solid(0, 0);
    batcher.PushClipRect({100.5f, 100, 200, 200});
    Solid(150, 150);
    batcher.PushClipRect({250, 250, 500, 500});  // cut by the outer clip
    Solid(260, 260);
    const ScissorBox inner = batcher.Batches().back().scissor;
    // The clips share 250 to 300.5 across and 250 to 300 down; the right edge rounds out to 301,
    // giving 51 by 50.
    EXPECT_EQ(inner, (ScissorBox{250, 250, 51, 50}));
    batcher.PopClipRect();
    Solid(160, 160);
    batcher.PopClipRect();
    batcher.PopClipRect();  // one too many: ignored
    Solid(0, 20);
    // Full screen, outer, inner, outer, full screen: going back to an earlier clip does not reopen
    // its draw.
    ASSERT_EQ(batcher.Batches().size(), 5u);
    EXPECT_EQ(batcher.Batches()[1].scissor, (ScissorBox{100, 100, 201, 200}))
        << "whole pixels touched";
    EXPECT_EQ(batcher.Batches()[4].scissor, (ScissorBox{0, 0, 540, 960}));
    EXPECT_EQ(batcher.ClipDepth(), 0u);
}

TEST_F(OverlayBatcherTest, QuadsOutsideTheClipAreDropped) {
    batcher.PushClipRect({0, 0, 100, 100});
    Solid(150, 10);
    Solid(-20, 10);  // right edge at x = -10
    Solid(95, 95);   // overlaps a corner: kept, the scissor cuts it
    EXPECT_EQ(batcher.QuadCount(), 1u);
    EXPECT_EQ(batcher.DroppedQuads(), 2u);
    // The quad below lies inside this rect, yet the intersection with the first clip is empty.
    batcher.PushClipRect({500, 500, 10, 10});  // disjoint: nothing inside
    Solid(500, 500);
    EXPECT_EQ(batcher.QuadCount(), 1u);
}

TEST_F(OverlayBatcherTest, BeginEmptiesButKeepsCapacity) {
    for (int i = 0; i < 100; ++i) Solid(static_cast<float>(i), 0);
    // Taken after the first fill, when the storage has already grown to hold 100 quads.
    const auto* before = batcher.Vertices().data();
    batcher.Begin(540, 960);
    EXPECT_EQ(batcher.QuadCount(), 0u);
    for (int i = 0; i < 100; ++i) Solid(static_cast<float>(i), 0);
    EXPECT_EQ(batcher.Vertices().data(), before);
}

}  // namespace
}  // namespace engine::render
