/*
 * Subscribes each decoration to the player's finish event and, when it fires, switches on the
 * objects of the one nearest to the car. The choice is made in a static search over all
 * decorations, so it doesn't depend on which of them heard the event.
 */
#include "game/world/finish_effects.h"

#include "engine/base/maths.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"

SM_DEFINE_COMPONENT(FinishEffects) { f("_activateObjects", &FinishEffects::_activateObjects); }

void FinishEffects::ShowEffects(const glm::vec3& position) {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return;
    FinishEffects* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (FinishEffects* effects : e->FindObjectsOfType<FinishEffects>()) {
        if (!effects->isActiveAndEnabled()) continue;
        const float distance = glm::distance(effects->transform().position(), position);
        // The strict comparison keeps the first one found when distances are equal.
        if (!nearest || distance < nearestDistance) {
            nearest = effects;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    for (const Ref<GameObject>& object : nearest->_activateObjects)
        if (object) object->SetActive(true);
}

void FinishEffects::Start() {
    PlayerCarControl* driver = PlayerCarControl::Instance();
    // Without a player driver the reference stays empty, and neither the subscription nor its
    // removal takes place.
    _playerCar.Reset(driver ? driver->GetCar() : nullptr);
    if (Car* car = _playerCar.Get()) car->OnFinish.Add([this] { Car_OnFinish(); }, this);
}

void FinishEffects::OnDestroy() {
    if (Car* car = _playerCar.Get()) car->OnFinish.RemoveOwner(this);
}

// Every decoration hears the finish; the rule picks the one that lights up, so hearing it
// twice changes nothing.
void FinishEffects::Car_OnFinish() {
    if (Car* car = _playerCar.Get()) ShowEffects(car->transform().position());
}
