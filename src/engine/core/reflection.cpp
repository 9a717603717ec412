/*
 * Holds the non-template half of reflection: raising load errors, turning a file id into a
 * reference target, converting rotations and keeping the table of types by name. The codecs in the
 * header call in here, a deferred reference through ResolveRefTarget and a rotation field through
 * the two angle functions. Those two must agree on axis order, or a rotation would change each
 * time it is saved and loaded.
 */
#include "engine/core/reflection.h"

#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/content_error.h"
#include "engine/core/game_object.h"

namespace engine {

void LoadContext::FailAt(const std::string& file, const std::string& place,
                         const std::string& what) {
    throw ContentError(file, place, what);
}

namespace detail {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// An id may name a game object or a component, and either can be turned into what the field wants.
// For other component types a game object yields its first component that passes `cast`, in
// component order. A null `found` fails both casts and gives null.
Object* ResolveRefTarget(Object* found, bool wantGameObject, bool wantTransform,
                         Object* (*cast)(Object*)) {
    auto* asObject = dynamic_cast<GameObject*>(found);
    auto* asComponent = dynamic_cast<Component*>(found);
    if (wantGameObject)
        return asObject ? asObject : asComponent ? &asComponent->gameObject() : nullptr;
    if (wantTransform) {
        if (asObject) return &asObject->transform();
        return asComponent ? &asComponent->transform() : nullptr;
    }
    if (asComponent) return cast(asComponent) ? asComponent : nullptr;
    if (asObject)
        for (const auto& c : asObject->components())
            if (cast(c.get())) return c.get();
    return nullptr;
}

}  // namespace detail

glm::quat QuatFromEulerDegrees(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this rolls first, then pitches, then yaws.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
    // Inverse of yaw * pitch * roll: pitch from the forward vector's height.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : sx < -1 ? -1 : sx;
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0
        // and yaw takes up both: pitch 90, yaw 30, roll 10 comes back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

namespace {
// Built on first use, so a type registered during static initialization finds it ready. The
// transparent std::less<> lets Find search by string_view without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

void ComponentRegistry::Add(const TypeInfo* info) { Types()[info->name] = info; }

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace engine
