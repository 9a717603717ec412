/*
 * Picks one preset from a freshly loaded table and writes it into the scene's render settings.
 * Start resolves the type, keeps its own copy of the preset and hands it to Apply, which is static
 * and works from its arguments alone. With an empty table Start leaves before any of this, so
 * Applied() stays null.
 */
#include "game/world/biom_manager.h"

#include "engine/render/components/render_settings.h"

SM_DEFINE_COMPONENT(BiomManager) {
    f("_biomType", &BiomManager::_biomType);
    f("_overrideRotation", &BiomManager::_overrideRotation);
    f("_skyboxRotation", &BiomManager::_skyboxRotation);
}

void BiomManager::Start() {
    const BiomSettings settings = BiomSettings::Load();
    const BiomSettings::Biom* biom = settings.GetBiom(_biomType);
    if (!biom) {
        if (settings.Bioms().empty()) return;
        // An unknown name was already reported when the scene was read.
        if (static_cast<int>(_biomType) >= 0 && static_cast<int>(_biomType) < 4)
            Log::Warning(std::string("No preset for biome \"") + BiomTypeName(_biomType) +
                         "\"; the first preset is used.");
        biom = &settings.Bioms().front();
    }
    // Copied by value because biom points into the local settings table, which is gone when Start
    // returns.
    _biom = *biom;
    _applied = true;
    Apply(_biom, _overrideRotation, _skyboxRotation);
}

void BiomManager::Apply(const BiomSettings::Biom& biom, bool overrideRotation,
                        float skyboxRotation) {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return;
    // Each settings object found gets the same values. With no engine running there is nothing to
    // dress.
    for (engine::RenderSettings* r : e->FindObjectsOfType<engine::RenderSettings>(true)) {
        const BiomSky& sky = biom.skybox;
        r->skyTop = sky.top;
        r->skyHorizon = sky.horizon;
        r->skyBottom = sky.bottom;
        r->skyExponent = sky.exponent;
        r->skyClouds = sky.clouds;
        r->skyCloudColor = sky.cloudColor;
        r->skyStars = sky.stars;
        r->skySunGlow = sky.sunGlow;
        r->skyRotation = overrideRotation ? skyboxRotation : sky.rotation;
        r->fog = sky.fog;
        r->fogColor = sky.fogColor;
        r->fogStart = sky.fogStart;
        r->fogEnd = sky.fogEnd;
        // The fourth ambient component is dropped: (0.45, 0.45, 0.45, 1) at intensity 2 gives 0.9
        // per channel.
        r->ambient = glm::vec3(biom.ambientLight) * biom.ambientIntensity;
        r->sunColor = biom.sunColor;
        r->transform().SetEulerAngles(biom.lightAngles);
    }
}
