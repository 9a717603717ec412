#pragma once
// Registers the merge board's and the garage screen's components with the engine.
void RegisterMergeBoardComponents();
