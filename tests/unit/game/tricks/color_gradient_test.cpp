// The colour ramp of the trick labels: blends between keys, holds its ends, and reads
// from and writes to scene files.
#include "game/tricks/color_gradient.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/content_error.h"

namespace {

const glm::vec4 Red{1, 0, 0, 1}, Yellow{1, 1, 0, 1}, Blue{0, 0, 1, 0.5f};

void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "channel " << i;
}

TEST(ColorGradient, BlendsBetweenKeysAndHoldsItsEnds) {
    // Listed out of order: the ramp sorts its keys by time.
    const ColorGradient g({{1.0f, Blue}, {0.0f, Red}, {0.5f, Yellow}});
    ExpectColor(g.Evaluate(0.0f), Red);
    ExpectColor(g.Evaluate(0.25f), {1, 0.5f, 0, 1});
    ExpectColor(g.Evaluate(0.5f), Yellow);
    ExpectColor(g.Evaluate(0.75f), {0.5f, 0.5f, 0.5f, 0.75f});
    ExpectColor(g.Evaluate(1.0f), Blue);
    ExpectColor(g.Evaluate(-3.0f), Red);  // before the first key
    ExpectColor(g.Evaluate(7.0f), Blue);  // a score beyond the ramp's end
    ExpectColor(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), Red);
    ExpectColor(ColorGradient().Evaluate(0.3f), {1, 1, 1, 1});
    ExpectColor(ColorGradient({{0.4f, Yellow}}).Evaluate(0.9f), Yellow);
}

TEST(ColorGradient, ReadsAndWritesTheSceneFileForm) {
    engine::LoadContext ctx;
    ctx.file = "screen.json";
    ctx.place = "tricks.fields._scoreGradient";
    ColorGradient g;
    engine::FieldCodec<ColorGradient>::Read(
        g, engine::Json::parse("[[0, 1, 0, 0, 1], [1, 0, 0, 1, 0.5]]"), ctx);
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.75f});
    const engine::Json written = engine::FieldCodec<ColorGradient>::Write(g, {});
    EXPECT_EQ(written, engine::Json::parse("[[0, 1, 0, 0, 1], [1, 0, 0, 1, 0.5]]"));

    for (const char* bad : {R"({"time": 0})", "[[0, 1, 0, 0]]", R"([[0, 1, 0, "red", 1]])"}) {
        try {
            engine::FieldCodec<ColorGradient>::Read(g, engine::Json::parse(bad), ctx);
            ADD_FAILURE() << bad << " should not load";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("screen.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
