#pragma once
// Writes a clip as a 16-bit mono WAV file, for listening and for measuring
// with outside tools.
#include <string>

#include "platform/audio.h"

namespace rc {

// False (and logged) when the file cannot be written.
bool WriteWav(const SoundClip& clip, const std::string& file);

// Writes every game clip into `folder` as <path with '/' as '_'>.wav; returns
// how many were written.
int WriteGameSounds(const std::string& folder);

}  // namespace rc
