#pragma once
// Writes a clip or a mix as a 16-bit WAV file, for listening and for measuring
// with outside tools.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace rc {

// False (and logged) when the file cannot be written.
bool WriteWav(const SoundClip& clip, const std::string& file);
// Float samples in [-1, 1], `channels` interleaved (a rendered mix); beyond
// that range they are clipped.
bool WriteWav(const std::vector<float>& samples, int channels, int sample_rate, const std::string& file);

// Writes every game clip into `folder` as <path with '/' as '_'>.wav; returns
// how many were written.
int WriteGameSounds(const std::string& folder);

}  // namespace rc
