#include "game/services/boot_loader.h"

#include "game/core/level_loader.h"

SM_DEFINE_COMPONENT(BootLoader) {}

void BootLoader::Start() { LevelLoader::LoadLevel(); }
