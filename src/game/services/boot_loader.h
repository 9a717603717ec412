#pragma once
// On the first scene of the build: once start-up is done, loads the saved level.
#include "game/core/engine_names.h"

class BootLoader : public Component {
    SM_COMPONENT(BootLoader, Component)
public:
    void Start() override;
};
