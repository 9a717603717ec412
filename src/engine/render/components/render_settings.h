#pragma once
// A scene's look: sky gradient with its clouds, stars and sun glow, ambient light, fog and the sun
// (a directional light along the object's +Z).
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace engine {

class RenderSettings : public Component {
    SM_COMPONENT(RenderSettings, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 skyTop{0.25f, 0.5f, 0.9f};
    glm::vec3 skyHorizon{0.75f, 0.87f, 1.0f};
    glm::vec3 skyBottom{0.55f, 0.6f, 0.65f};
    float skyExponent = 1.0f;
    float skyClouds = 0.0f;
    glm::vec3 skyCloudColor{1.0f};
    float skyStars = 0.0f;
    float skySunGlow = 0.0f;
    float skyRotation = 0.0f;  // degrees the dome's clouds and stars turn about world up
    glm::vec3 ambient{0.45f};
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    float sunIntensity = 1.0f;
    bool fog = false;
    glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;

    void Apply(render::FrameParams& p) const;
};

}  // namespace engine
