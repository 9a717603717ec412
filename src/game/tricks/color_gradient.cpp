/*
 * Sorts the keys whenever they are set, so Evaluate can find the pair around a time in one forward
 * pass. The field codec feeds scene data through the same SetKeys and writes the keys back in
 * their sorted order.
 */
#include "game/tricks/color_gradient.h"

#include <algorithm>

#include "engine/base/maths.h"

ColorGradient::ColorGradient(std::vector<ColorGradientKey> keys) { SetKeys(std::move(keys)); }

void ColorGradient::SetKeys(std::vector<ColorGradientKey> keys) {
    // Stable, so keys with equal times keep their given order and form a hard step: with B then C
    // at 0.5 between outer keys, 0.5 reads B and later times blend on from C.
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const ColorGradientKey& a, const ColorGradientKey& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

glm::vec4 ColorGradient::Evaluate(float time) const {
    if (_keys.empty()) return glm::vec4(1.0f);
    if (!(time > _keys.front().time)) return _keys.front().color;  // NaN reads the start too
    if (time >= _keys.back().time) return _keys.back().color;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const ColorGradientKey& b = _keys[i];
        if (time > b.time) continue;
        const ColorGradientKey& a = _keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 read at 0.3 give t = 0.1 / 0.4 = 0.25, a quarter of the way to b.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return glm::mix(a.color, b.color, t);
    }
    return _keys.back().color;
}

void engine::FieldCodec<ColorGradient>::Read(ColorGradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of [time, r, g, b, a] keys");
    std::vector<ColorGradientKey> keys;
    for (const Json& key : j) {
        // The indexing below needs all five entries and relies on Fail not returning.
        if (!key.is_array() || key.size() != 5) ctx.Fail("each gradient key is [time, r, g, b, a]");
        for (const Json& n : key)
            if (!n.is_number()) ctx.Fail("gradient keys hold numbers only");
        keys.push_back(
            {key[0].get<float>(),
             {key[1].get<float>(), key[2].get<float>(), key[3].get<float>(), key[4].get<float>()}});
    }
    // Set only after the whole list was read; an empty list is accepted and clears the ramp.
    v.SetKeys(std::move(keys));
}

engine::Json engine::FieldCodec<ColorGradient>::Write(const ColorGradient& v, const SaveContext&) {
    Json out = Json::array();
    for (const ColorGradientKey& k : v.keys())
        out.push_back(Json::array({k.time, k.color.r, k.color.g, k.color.b, k.color.a}));
    return out;
}
