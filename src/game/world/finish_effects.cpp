/*
 * Scans the FinishEffects in the scene for the one nearest to a point and switches on its objects.
 */
#include "game/world/finish_effects.h"

#include <glm/geometric.hpp>

SM_DEFINE_COMPONENT(FinishEffects) { f("_activateObjects", &FinishEffects::_activateObjects); }

void FinishEffects::ShowEffects(const glm::vec3& position) {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return;
    FinishEffects* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (FinishEffects* effects : e->FindObjectsOfType<FinishEffects>()) {
        if (!effects->isActiveAndEnabled()) continue;
        const float distance = glm::distance(effects->transform().position(), position);
        // The first candidate is taken whatever its distance, so the initial 0 in nearestDistance
        // is never compared against.
        if (!nearest || distance < nearestDistance) {
            nearest = effects;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    for (const Ref<GameObject>& object : nearest->_activateObjects)
        if (object) object->SetActive(true);
}
