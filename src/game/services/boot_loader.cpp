#include "game/services/boot_loader.h"

#include "game/core/level_loader.h"
#include "game/services/ab_config.h"

SM_DEFINE_COMPONENT(BootLoader) {}

void BootLoader::Start() {
    // The first level waits for the remote switches, or for their time-out.
    if (auto* config = ABConfig::Instance())
        config->SubscribeToLoadingCompleted([](ABConfig::LoadingResultType) { LevelLoader::LoadLevel(); });
    else
        LevelLoader::LoadLevel();
}
