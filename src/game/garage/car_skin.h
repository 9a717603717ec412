#pragma once
// The root of every car model's template: it tells the drive model which wheel
// colliders are the model's physics wheels and which transforms its visible wheels.
#include <vector>

#include "engine/physics/components/wheel_collider.h"
#include "game/core/engine_names.h"

class CarSkin : public Component {
    SM_COMPONENT(CarSkin, Component)
  public:
    // Skin id for a player model, bot skin index for a bot model; set by whoever creates it.
    int Id() const { return _id; }
    void SetId(int id) { _id = id; }

    // Front left, front right, rear left, rear right; the front pair steers.
    const std::vector<Ref<engine::WheelCollider>>& WheelColliders() const {
        return _wheelColliders;
    }
    // The visible wheel meshes, in the same order.
    const std::vector<Ref<Transform>>& WheelMeshes() const { return _wheelMeshes; }

    // A new list with one entry per wheel collider: the T on that wheel's object, null
    // where there is none. The per-wheel effects are found this way
    // (WheelComponents<WheelEffects>()).
    template <typename T>
    std::vector<T*> WheelComponents() const {
        std::vector<T*> out;
        out.reserve(_wheelColliders.size());
        for (const auto& wheel : _wheelColliders)
            out.push_back(wheel ? wheel->gameObject().GetComponent<T>() : nullptr);
        return out;
    }

  private:
    std::vector<Ref<engine::WheelCollider>> _wheelColliders =
        std::vector<Ref<engine::WheelCollider>>(4);
    std::vector<Ref<Transform>> _wheelMeshes = std::vector<Ref<Transform>>(4);
    int _id = 0;
};
