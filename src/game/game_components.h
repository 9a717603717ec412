#pragma once
// Registers every component type of the game (and the engine's) for loading scenes
// and prefabs by type name. Call once before the first scene loads.
void RegisterGameComponents();
