#pragma once
// The attribution service's scene component: starts the service with the app token
// of the build settings when the ads manager calls it, after consent.
#include "game/core/engine_names.h"

class AttributionObject : public Component {
    SM_COMPONENT(AttributionObject, Component)
  public:
    static constexpr const char* Environment = "production";
    void Initialize();
};
