#pragma once
// One state of a screen's animation: how its canvas group alpha, its scale and its
// offset from where the designer put it run over the state's time. Written in scene
// files as
//   {"name": "Open2", "duration": 0.35, "alpha": [0, 1], "scale": [1, 1],
//    "offset": [[0, -300], [0, 0]], "ease": "OutQuad"}
// where every key but "name" may be left out (alpha and scale stay at 1, no offset,
// 0.3 s, out-quad).
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/reflection.h"
#include "engine/tween/ease.h"

namespace engine {

struct ScreenClip {
    std::string name;
    float duration = 0.3f;
    glm::vec2 alpha{1.0f, 1.0f};  // from, to
    glm::vec2 scale{1.0f, 1.0f};  // from, to (times the designed scale)
    glm::vec2 offsetFrom{0.0f};   // canvas units from the designed position
    glm::vec2 offsetTo{0.0f};
    Ease ease = Ease::OutQuad;
};

// The engine's ease for a name as written in code ("OutBack"); false when unknown.
bool EaseFromName(std::string_view name, Ease& ease);

template <>
struct FieldCodec<ScreenClip> {
    static constexpr const char* kind = "screenClip";
    static void Read(ScreenClip& v, const Json& j, LoadContext& ctx);
    static Json Write(const ScreenClip& v, const SaveContext& s);
    static void Copy(ScreenClip& d, const ScreenClip& s, const CloneContext&) { d = s; }
};

}  // namespace engine
