/*
 * Holds a scene's sky, ambient, sun and fog values and copies them into the frame parameters of
 * each camera pass. The render system keeps a list of enabled settings and applies only the most
 * recently enabled one, falling back to the one before it when that is disabled.
 */
#include "engine/render/components/render_settings.h"

#include "engine/core/game_object.h"
#include "engine/render/components/render_system.h"

namespace engine {

SM_DEFINE_COMPONENT(RenderSettings) {
    f("skyTop", &RenderSettings::skyTop);
    f("skyHorizon", &RenderSettings::skyHorizon);
    f("skyBottom", &RenderSettings::skyBottom);
    f("skyExponent", &RenderSettings::skyExponent);
    f("skyClouds", &RenderSettings::skyClouds);
    f("skyCloudColor", &RenderSettings::skyCloudColor);
    f("skyStars", &RenderSettings::skyStars);
    f("skySunGlow", &RenderSettings::skySunGlow);
    f("skyRotation", &RenderSettings::skyRotation);
    f("ambient", &RenderSettings::ambient);
    f("sunColor", &RenderSettings::sunColor);
    f("sunIntensity", &RenderSettings::sunIntensity);
    f("fog", &RenderSettings::fog);
    f("fogColor", &RenderSettings::fogColor);
    f("fogStart", &RenderSettings::fogStart);
    f("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::OnEnable() { RenderSystem::Get().EnableSettings(*this); }
void RenderSettings::OnDisable() {
    if (auto* s = RenderSystem::TryGet()) s->DisableSettings(*this);
}

// Camera, target and clear fields stay untouched; DrawScene has filled them in before this call.
void RenderSettings::Apply(render::FrameParams& p) const {
    p.sky.top = skyTop;
    p.sky.horizon = skyHorizon;
    p.sky.bottom = skyBottom;
    p.sky.exponent = skyExponent;
    p.sky.clouds = skyClouds;
    p.sky.cloudColor = skyCloudColor;
    p.sky.stars = skyStars;
    p.sky.sunGlow = skySunGlow;
    // The opposite of the light direction below, taken from the same transform so that the sky's
    // sun and the shading agree. An object facing straight down shines along (0, -1, 0) and has
    // its sun at (0, 1, 0).
    p.sky.toSun = -transform().forward();
    p.sky.rotation = skyRotation;
    p.ambient = ambient;
    p.light.direction = transform().forward();
    p.light.color = sunColor;
    p.light.intensity = sunIntensity;
    p.fog.enabled = fog;
    p.fog.color = fogColor;
    p.fog.start = fogStart;
    p.fog.end = fogEnd;
}

}  // namespace engine
