#pragma once
// The one vertex layout every mesh uses: position, normal, texture coordinate and
// colour. Car models map their texture coordinates onto the palette; particles and
// trails tint through the colour.
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace engine::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    Color32 color{255, 255, 255, 255};
};

// An axis-aligned box. An empty box has min > max.
struct Bounds {
    glm::vec3 min{1.0f};
    glm::vec3 max{-1.0f};

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return Empty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0.0f) : max - min; }
    void Encapsulate(const glm::vec3& p) {
        if (Empty()) {
            min = max = p;
            return;
        }
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& other) {
        if (other.Empty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
};

}  // namespace engine::render
