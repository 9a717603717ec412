#pragma once
// The click of a pressed button, for screens that may stand where no sound manager is.
void PlayButtonClick();
