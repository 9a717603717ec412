#pragma once
// Starts the gaming-services platform in its production environment when the
// start-up scene creates it; success and failure only go to the log.
#include "game/core/engine_names.h"

class GamingServices : public Component {
    SM_COMPONENT(GamingServices, Component)
  public:
    static constexpr const char* k_Environment = "production";
    void Awake() override;
};
