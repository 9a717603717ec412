#pragma once
// A designer-drawn colour ramp: colour keys at times 0..1, read with straight blends
// between them. Before the first key it holds the first colour, after the last the
// last one; a ramp without keys reads white. In scene files it is written as a list of
// [time, r, g, b, a] entries.
#include <vector>

#include "engine/base/maths.h"
#include "engine/core/reflection.h"

struct ColorGradientKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
};

class ColorGradient {
  public:
    ColorGradient() = default;
    explicit ColorGradient(std::vector<ColorGradientKey> keys);

    glm::vec4 Evaluate(float time) const;
    const std::vector<ColorGradientKey>& keys() const { return _keys; }
    void SetKeys(std::vector<ColorGradientKey> keys);

  private:
    std::vector<ColorGradientKey> _keys;  // sorted by time
};

template <>
struct engine::FieldCodec<ColorGradient> {
    static constexpr const char* kind = "gradient";
    static void Read(ColorGradient& v, const Json& j, LoadContext& ctx);
    static Json Write(const ColorGradient& v, const SaveContext& s);
    static void Copy(ColorGradient& d, const ColorGradient& s, const CloneContext&) { d = s; }
};
