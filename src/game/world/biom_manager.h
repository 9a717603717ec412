#pragma once
// A level's biome: when the level is built it dresses the scene's render settings (sky,
// ambient light, sun angles) from the biome's preset, turning the sky dome by
// `_skyboxRotation` when `_overrideRotation` is set. A type with no preset uses the
// table's first one.
#include "game/core/engine_names.h"
#include "game/world/biom_settings.h"

class BiomManager : public Component {
    SM_COMPONENT(BiomManager, Component)
  public:
    void Start() override;

    BiomType Type() const { return _biomType; }
    // The preset the level wears (null when the table is empty).
    const BiomSettings::Biom* Applied() const { return _applied ? &_biom : nullptr; }

    static void Apply(const BiomSettings::Biom& biom, bool overrideRotation, float skyboxRotation);

  private:
    BiomType _biomType = BiomType::Default;
    bool _overrideRotation = false;
    float _skyboxRotation = 0.0f;
    BiomSettings::Biom _biom;
    bool _applied = false;
};
