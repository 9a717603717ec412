#pragma once
// Tells the race car what the track pieces behind its trigger tags do: boosters push a
// car inside them, trampolines throw it, hammers and concrete blocks meet it.
void RegisterTrackTriggers();
