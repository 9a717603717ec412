#pragma once
// Keyframed clips and the little state graph an Animator plays. A controller file
// ("Animations/<name>.json") lists states, each a clip of curves on child objects, and
// the named triggers that jump to a state:
//
//   {"default": "Idle",
//    "triggers": {"hit": "Swing"},
//    "states": [{"name": "Idle", "length": 1, "loop": true, "tracks": []},
//               {"name": "Swing", "length": 0.8, "next": "Idle", "tracks": [
//                   {"path": "Arm", "property": "rotation",
//                    "keys": [[0, 0, 0, 0], [0.4, 0, 0, 80], [0.8, 0, 0, 0]]}]}]}
//
// A key is [time, x, y, z]; rotations are Euler degrees, interpolated per axis, so a
// swing past 180 degrees is written as it turns. "path" is a slash-separated path of
// child names below the animator's object ("" is the object itself).
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time
    // The value at `time`: held before the first key and after the last.
    glm::vec3 Sample(float time) const;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::string next;  // where a non-looping state goes when it ends ("": it holds)
    std::vector<AnimationTrack> tracks;
};

struct AnimationController {
    std::vector<AnimationState> states;
    std::vector<std::pair<std::string, int>> triggers;  // trigger name -> state index
    int defaultState = 0;

    int StateIndex(const std::string& name) const;
    int TriggerState(const std::string& trigger) const;
};

// Reads a controller document; throws ContentError naming `file` on a malformed one.
AnimationController ParseAnimationController(const nlohmann::json& doc, const std::string& file);
// Loads and caches by resource path; null when the file does not exist.
std::shared_ptr<const AnimationController> LoadAnimationController(const std::string& resourcePath);

}  // namespace engine
