#pragma once
// Nearest-element search: the component whose object lies nearest to a point, strictly
// closer than a limit (the merge board finds the platform under a dragged car this way).
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class Closer {
  public:
    Closer() = delete;

    // Null when no element is closer than maxDistance; the earlier element on a tie.
    template <typename T>
    static T* GetClosest(const std::vector<T*>& elements, const glm::vec3& point,
                         float maxDistance) {
        T* best = nullptr;
        float bestDistance = maxDistance;
        for (T* element : elements) {
            if (!element) continue;
            const float distance = glm::distance(element->transform().position(), point);
            if (distance < bestDistance) {
                best = element;
                bestDistance = distance;
            }
        }
        return best;
    }
};
