#include "game/world/particle_burst.h"

#include "engine/render/components/particle_system.h"

SM_DEFINE_COMPONENT(ParticleBurst) { f("_count", &ParticleBurst::_count); }

void ParticleBurst::OnEnable() {
    // Index walk over the object and its direct children: a lookup list would allocate.
    auto burst = [this](GameObject& o) {
        if (auto* system = o.GetComponent<engine::ParticleSystem>()) {
            system->Clear();
            system->Emit(_count);
        }
    };
    burst(gameObject());
    for (int i = 0; i < transform().childCount(); ++i) burst(transform().GetChild(i)->gameObject());
}
