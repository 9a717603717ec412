#pragma once
// Makes a pooled effect go off each time it is handed out: every particle system on it
// and below it drops what it still shows and throws its burst at once.
#include "game/core/engine_names.h"

class ParticleBurst : public Component {
    SM_COMPONENT(ParticleBurst, Component)
  public:
    void OnEnable() override;

  private:
    int _count = 12;  // particles per system
};
