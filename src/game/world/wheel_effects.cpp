#include "game/world/wheel_effects.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/physics/components/collider.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/world/particles.h"
#include "game/world/sound_manager.h"

SM_DEFINE_COMPONENT(WheelEffects) {
    f("SkidTrailTemplate", &WheelEffects::SkidTrailTemplate);
    f("skidParticles", &WheelEffects::skidParticles);
}

void WheelEffects::Start() {
    if (Car* car = gameObject().GetComponentInParent<Car>())
        _carRb.Reset(car->gameObject().GetComponent<engine::Rigidbody>());

    if (engine::ParticleSystem* smokeTemplate = skidParticles.Get()) {
        engine::ParticleSystem* smoke = engine::Instantiate(*smokeTemplate, &transform());
        // Templates wait switched off in the car's content; the wheel's copy is live.
        smoke->gameObject().SetActive(true);
        smoke->Stop();
        skidParticles.Reset(smoke);
    } else {
        skidParticles.Reset();
        Log::Warning(gameObject().name +
                     " no particle system found on car to generate smoke particles");
    }

    m_WheelCollider.Reset(gameObject().GetComponent<engine::WheelCollider>());
    m_AudioSource.Reset(gameObject().GetComponent<engine::AudioSource>());
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        // Bots' tyres slide as loudly as anyone's, but only the player's are heard.
        source->volume = gameObject().GetComponentInParent<PlayerCarControl>() ? 1.0f : 0.0f;
        if (SoundManager* manager = SoundManager::Instance()) source->SetOutput(manager->Master());
    }
    _playingAudio = false;

    SkidTrailHolder& holder = Holder();
    if (Transform* trail = SkidTrailTemplate.Get()) {
        holder.Prepare(*trail, PreparedTrails);
        // A skid mark and a landing streak can hang from the wheel at once.
        holder.ReserveRoomUnder(transform(), 2);
    }

    // Display copies of a model have no drive model and stay still.
    _controller.Reset(gameObject().GetComponentInParent<CarController>());
    if (CarController* controller = _controller.Get())
        controller->OnWheelContacts.Add(
            [this](const CarController::WheelContacts& c) { CarController_OnWheelContacts(c); },
            this);
}

void WheelEffects::OnDestroy() {
    if (CarController* controller = _controller.Get())
        controller->OnWheelContacts.RemoveOwner(this);
}

void WheelEffects::CarController_OnWheelContacts(const CarController::WheelContacts& contacts) {
    // The drive model reports every wheel of the car's active skin; this one is among
    // them unless its skin has been replaced.
    const engine::WheelCollider* own = m_WheelCollider.Get();
    if (!own) return;
    for (const CarController::WheelContact& contact : contacts) {
        if (contact.wheel != own) continue;
        if (contact.grounded)
            OnGround(contact.hit);
        else
            OnAir();
        if (contact.sliding) {
            EmitTyreSmoke();
            if (!AnyWheelSounding(contacts)) PlayAudio();
        } else {
            if (_playingAudio) StopAudio();
            EndSkidTrail();
        }
    }
}

bool WheelEffects::AnyWheelSounding(const CarController::WheelContacts& contacts) {
    for (const CarController::WheelContact& contact : contacts) {
        const WheelEffects* effects =
            contact.wheel ? contact.wheel->gameObject().GetComponent<WheelEffects>() : nullptr;
        if (effects && effects->PlayingAudio()) return true;
    }
    return false;
}

void WheelEffects::Update() {
    // The landing streak is drawn for a moment after touch-down, while the wheel stays down.
    Transform* trail = _landingTrail.Get();
    if (!trail) return;
    if (_landingProgress < 1.0f && _onGround) {
        _landingProgress = std::min(1.0f, _landingProgress + Time::deltaTime() / _landingDuration);
        return;
    }
    Detach(trail);
    _landingTrail.Reset();
}

SkidTrailHolder& WheelEffects::Holder() {
    // Made by the first wheel, or again when the last scene's holder went with it.
    if (!skidTrailsDetachedParent) {
        GameObject* holder = GameObject::Create(DetachedParentName);
        skidTrailsDetachedParent.Reset(&holder->transform());
    }
    GameObject& holder = skidTrailsDetachedParent->gameObject();
    auto* keeper = holder.GetComponent<SkidTrailHolder>();
    return keeper ? *keeper : *holder.AddComponent<SkidTrailHolder>();
}

glm::vec3 WheelEffects::ContactPoint() const {
    const engine::WheelCollider* wheel = m_WheelCollider.Get();
    if (!wheel) return transform().position();
    // The wheel's transform is the top of its suspension travel; the tyre hangs below
    // it by however far the spring is extended.
    glm::vec3 centre;
    glm::quat turn;
    wheel->GetWorldPose(centre, turn);
    return centre - transform().up() * wheel->radius;
}

void WheelEffects::OnGround(const engine::WheelHit& hit) {
    if (_onGround) return;  // only the first contact after the air counts
    _onGround = true;
    glm::vec3 relative = _carRb ? _carRb->velocity() : glm::vec3(0.0f);
    if (hit.collider)
        if (engine::Rigidbody* other = hit.collider->attachedRigidbody())
            relative -= other->velocity();
    const float power = glm::length(relative);
    if (power > LandingEffectSpeed) {
        if (Particles* particles = Particles::Instance()) particles->WheelDust(hit.point);
        StartLandingTrail(power);
    }
}

void WheelEffects::OnAir() { _onGround = false; }

void WheelEffects::EmitTyreSmoke() {
    if (!started()) return;  // the smoke reference is still the template's
    const glm::vec3 contact = ContactPoint();
    if (engine::ParticleSystem* smoke = skidParticles.Get()) {
        smoke->transform().SetPosition(contact);
        smoke->Emit(1);
    }
    if (!_skidding) {
        StartRoutine(StartSkidTrail());
    } else if (Transform* trail = m_SkidTrail.Get()) {
        // Keep the mark under the tyre as the suspension works.
        trail->SetPosition(contact);
    }
}

void WheelEffects::PlayAudio() {
    if (engine::AudioSource* source = m_AudioSource.Get()) source->Play();
    _playingAudio = true;
}

void WheelEffects::StopAudio() {
    if (engine::AudioSource* source = m_AudioSource.Get()) source->Stop();
    _playingAudio = false;
}

Routine WheelEffects::StartSkidTrail() {
    _skidding = true;
    m_SkidTrail.Reset(MakeTrail());
    co_return;
}

void WheelEffects::EndSkidTrail() {
    if (!_skidding) return;
    _skidding = false;
    Detach(m_SkidTrail.Get());
    m_SkidTrail.Reset();
}

Transform* WheelEffects::MakeTrail() {
    Transform* source = SkidTrailTemplate.Get();
    if (!source) return nullptr;
    Transform* trail = Holder().Take(*source, transform());
    trail->SetPosition(ContactPoint());
    return trail;
}

void WheelEffects::Detach(Transform* trail) {
    if (trail) Holder().Keep(*trail, DetachedTrailLife);
}

void WheelEffects::StartLandingTrail(float power) {
    // A bounce that lands again before the last streak was handed over ends that one.
    if (Transform* previous = _landingTrail.Get()) Detach(previous);
    _landingTrail.Reset(MakeTrail());
    // A landing at the reference top speed streaks for a tenth of a second.
    _landingDuration = (power * 3.6f / CarController::DefaultMaxSpeed) / 10.0f;
    _landingProgress = 0.0f;
}
