#pragma once
// Turns the bytes of a sound file into samples: Ogg Vorbis (through stb_vorbis) or
// 16-bit PCM WAV, told apart by their first bytes, not by the file name.
#include <optional>
#include <span>
#include <string>

#include "engine/audio/pcm.h"

namespace engine {

// Clips longer than this are refused rather than decoded into memory.
inline constexpr int MaxClipSeconds = 600;

// The samples, or nullopt with `error` saying what is wrong with the bytes.
std::optional<Pcm> DecodeClip(std::span<const unsigned char> bytes, std::string& error);

}  // namespace engine
