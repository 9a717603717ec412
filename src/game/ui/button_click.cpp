#include "game/ui/button_click.h"

void PlayButtonClick() {}
