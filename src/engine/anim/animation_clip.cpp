/*
 * Turns a controller's JSON into an AnimationController and samples its tracks.
 * LoadAnimationController locates the file, has ParseAnimationController build the result and
 * caches it. The parser reads the states first, then resolves the default and the triggers to
 * indices into them, while next states stay names that are only checked. ParseTrack leaves its
 * keys sorted by time, which the binary search in Sample depends on.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"

namespace engine {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so upper_bound finds a key
    // and there is one before it. With keys at 0 and 0.4 holding 0 and 80, time 0.1 gives u = 0.25
    // and the value 20.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

// Of two states sharing a name the first wins. The parser turns a result of -1 into an error.
int AnimationController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns -1 for an unknown trigger, which Animator::SetTrigger takes as nothing to do.
int AnimationController::TriggerState(const std::string& trigger) const {
    for (const auto& [name, state] : triggers)
        if (name == trigger) return state;
    return -1;
}

namespace {

float Number(const nlohmann::json& j, const std::string& file, const std::string& place) {
    if (!j.is_number()) throw ContentError(file, place, "expected a number");
    return j.get<float>();
}

AnimationTrack ParseTrack(const nlohmann::json& j, const std::string& file,
                          const std::string& place) {
    if (!j.is_object()) throw ContentError(file, place, "expected a track object");
    AnimationTrack track;
    if (j.contains("path")) {
        if (!j["path"].is_string()) throw ContentError(file, place + ".path", "expected a string");
        track.path = j["path"].get<std::string>();
    }
    const std::string property = j.value("property", std::string("position"));
    if (property == "position")
        track.property = AnimatedProperty::Position;
    else if (property == "rotation")
        track.property = AnimatedProperty::Rotation;
    else if (property == "scale")
        track.property = AnimatedProperty::Scale;
    else
        throw ContentError(file, place + ".property", "unknown property \"" + property + "\"");
    if (!j.contains("keys") || !j["keys"].is_array())
        throw ContentError(file, place + ".keys", "expected an array of keys");
    for (std::size_t k = 0; k < j["keys"].size(); ++k) {
        const auto& key = j["keys"][k];
        // Gives error messages a path such as states[1].tracks[0].keys[2].
        const std::string at = place + ".keys[" + std::to_string(k) + "]";
        if (!key.is_array() || key.size() != 4)
            throw ContentError(file, at, "expected [time, x, y, z]");
        track.keys.push_back(
            {Number(key[0], file, at),
             {Number(key[1], file, at), Number(key[2], file, at), Number(key[3], file, at)}});
    }
    // The file may list keys in any order. The sort is stable, so two keys with the same time keep
    // their file order and make a jump: between the track's ends, Sample goes on from the later
    // one as soon as that time is reached.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return track;
}

}  // namespace

AnimationController ParseAnimationController(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array() ||
        doc["states"].empty())
        throw ContentError(file, "", "expected an object with a non-empty \"states\" array");
    AnimationController c;
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
        const auto& s = doc["states"][i];
        const std::string place = "states[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw ContentError(file, place, "a state needs a name");
        AnimationState state;
        state.name = s["name"].get<std::string>();
        // The floor keeps the length above zero, because Animator takes fmod by it in a looping
        // state and subtracts it when another state ends. A state that gives no length keeps the
        // default of 1.
        if (s.contains("length"))
            state.length = std::max(Number(s["length"], file, place + ".length"), 1e-3f);
        state.loop = s.value("loop", false);
        state.next = s.value("next", std::string());
        if (s.contains("tracks")) {
            if (!s["tracks"].is_array())
                throw ContentError(file, place + ".tracks", "expected an array");
            for (std::size_t t = 0; t < s["tracks"].size(); ++t)
                state.tracks.push_back(
                    ParseTrack(s["tracks"][t], file, place + ".tracks[" + std::to_string(t) + "]"));
        }
        c.states.push_back(std::move(state));
    }
    // Checked once all states are read, so a state may name one that comes later in the file.
    // Animator::Advance uses the index of the next state without testing for -1 and relies on this
    // check.
    for (const auto& state : c.states)
        if (!state.next.empty() && c.StateIndex(state.next) < 0)
            throw ContentError(file, state.name,
                               "next state \"" + state.next + "\" does not exist");
    // Without this entry index 0 stays, which is valid because an empty states array was refused
    // above.
    if (doc.contains("default")) {
        if (!doc["default"].is_string())
            throw ContentError(file, "default", "expected a state name");
        c.defaultState = c.StateIndex(doc["default"].get<std::string>());
        if (c.defaultState < 0) throw ContentError(file, "default", "no such state");
    }
    if (doc.contains("triggers")) {
        if (!doc["triggers"].is_object())
            throw ContentError(file, "triggers", "expected an object");
        for (auto it = doc["triggers"].begin(); it != doc["triggers"].end(); ++it) {
            if (!it.value().is_string())
                throw ContentError(file, "triggers." + it.key(), "expected a state name");
            // Stored as an index, so the order of the states must not change after this point.
            const int state = c.StateIndex(it.value().get<std::string>());
            if (state < 0) throw ContentError(file, "triggers." + it.key(), "no such state");
            c.triggers.emplace_back(it.key(), state);
        }
    }
    return c;
}

std::shared_ptr<const AnimationController> LoadAnimationController(
    const std::string& resourcePath) {
    static std::map<std::string, std::shared_ptr<const AnimationController>> cache;
    // Keyed by the file: tests point the resources at other folders.
    const auto file = Resources::Locate(resourcePath, ".json");
    // A missing file is not cached, so a later call looks for it again. A document that fails to
    // parse throws before the cache is written, so it is read again too.
    if (!file) return nullptr;
    if (auto it = cache.find(*file); it != cache.end()) return it->second;
    auto controller = std::make_shared<const AnimationController>(ParseAnimationController(
        Resources::LoadJson(resourcePath), "Resources/" + resourcePath + ".json"));
    cache[*file] = controller;
    return controller;
}

}  // namespace engine
