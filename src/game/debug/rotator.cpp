/*
 * Turns its object by speed times frame time: 90 gives a quarter turn per second.
 */
#include "game/debug/rotator.h"

SM_DEFINE_COMPONENT(Rotator) { f("speed", &Rotator::speed); }

void Rotator::Update() { transform().Rotate({0.0f, speed * Time::deltaTime(), 0.0f}); }
