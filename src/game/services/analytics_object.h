#pragma once
// Starts analytics once the consent flow is done: checks that the analytics service
// can run, then sets its session time-out and switches collection on.
#include "game/core/engine_names.h"

class AnalyticsObject : public Component {
    SM_COMPONENT(AnalyticsObject, Component)
  public:
    static constexpr double SessionTimeoutSeconds = 5.0 * 60.0;
    // Called by the ads manager after consent.
    void Initialize();
};
