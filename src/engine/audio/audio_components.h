#pragma once
namespace engine {
// Registers the audio component types for loading by name.
void RegisterAudioComponents();
}  // namespace engine
