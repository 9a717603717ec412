/*
 * Converts a screen clip to and from JSON. Read starts from the defaults, overwrites what the
 * object mentions and reports wrong shapes, unknown keys and unknown eases through the load
 * context. Write puts out the same keys in the same shapes, so its result can be read back.
 */
#include "engine/ui/screen_clip.h"

namespace engine {

// Tries the enum values from 0 up to InOutBounce, so an ease added after that one would not be
// found. The output is untouched when no name matches.
bool EaseFromName(std::string_view name, Ease& ease) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
        if (name == EaseName(static_cast<Ease>(i))) {
            ease = static_cast<Ease>(i);
            return true;
        }
    return false;
}

void FieldCodec<ScreenClip>::Read(ScreenClip& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a screen clip object, got " + detail::JsonKind(j));
    // Clears what the clip held before, so a key left out means the default and not an old value.
    v = ScreenClip{};
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            FieldCodec<std::string>::Read(v.name, value, ctx);
        } else if (key == "duration") {
            FieldCodec<float>::Read(v.duration, value, ctx);
        } else if (key == "alpha") {
            FieldCodec<glm::vec2>::Read(v.alpha, value, ctx);
        } else if (key == "scale") {
            FieldCodec<glm::vec2>::Read(v.scale, value, ctx);
        } else if (key == "offset") {
            // The shape is checked before the two elements are indexed below.
            if (!value.is_array() || value.size() != 2)
                ctx.Fail("\"offset\" expects [[from x, y], [to x, y]]");
            FieldCodec<glm::vec2>::Read(v.offsetFrom, value[0], ctx);
            FieldCodec<glm::vec2>::Read(v.offsetTo, value[1], ctx);
        } else if (key == "ease") {
            std::string name;
            FieldCodec<std::string>::Read(name, value, ctx);
            if (!EaseFromName(name, v.ease)) ctx.Fail("unknown ease \"" + name + "\"");
        } else {
            ctx.Fail("unknown screen clip key \"" + key + "\"");
        }
    }
    // Checked after the loop because keys may come in any order. Clips are looked up by name, so
    // one without it could not be asked for sensibly.
    if (v.name.empty()) ctx.Fail("a screen clip needs a \"name\"");
}

// Defaults are written out too, so a saved clip keeps its numbers even if the defaults of the
// struct change.
Json FieldCodec<ScreenClip>::Write(const ScreenClip& v, const SaveContext& s) {
    Json j = Json::object();
    j["name"] = v.name;
    j["duration"] = v.duration;
    j["alpha"] = FieldCodec<glm::vec2>::Write(v.alpha, s);
    j["scale"] = FieldCodec<glm::vec2>::Write(v.scale, s);
    j["offset"] = Json::array({FieldCodec<glm::vec2>::Write(v.offsetFrom, s),
                               FieldCodec<glm::vec2>::Write(v.offsetTo, s)});
    j["ease"] = EaseName(v.ease);
    return j;
}

}  // namespace engine
