/*
 * Plays the shared button click, or nothing without a sound manager.
 */
#include "game/ui/button_click.h"

#include "game/world/sound_manager.h"

void PlayButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBtnClick();
}
