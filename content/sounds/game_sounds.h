#pragma once
// The game's own sounds, synthesised at start-up (no sound files): five
// engine loops, one per family of cars, the idle engine, gravel, tyre skid,
// impact, menu click, and the menu and race music (content/sounds/music.h). Resource paths are here so scenes and scripts share
// them.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace rc {

inline constexpr int kSoundRate = 22050;  // every game clip, mono

// Engine loops by car family, each 8 s; pitch 1 is 6000 rpm.
inline constexpr std::array<std::string_view, 5> kEngineClips = {
    "MotorPlayer/SonidoRally_0",  // four-cylinder burble
    "MotorPlayer/SonidoRally_1",  // five-cylinder warble
    "MotorPlayer/SonidoRally_2",  // high-revving four
    "MotorPlayer/SonidoRally_3",  // V6
    "MotorPlayer/SonidoRally_4",  // turbo four with whistle and anti-lag pops
};
inline constexpr std::string_view kIdleClip = "Sonidos/Ralenti";    // loop
inline constexpr std::string_view kGravelClip = "Sonidos/Grava";    // loop
inline constexpr std::string_view kSkidClip = "Sonidos/Derrape";    // loop
inline constexpr std::string_view kImpactClip = "Sonidos/Impacto";  // one-off, 0.4 s
inline constexpr std::string_view kClickClip = "Sonidos/Click";     // one-off, 0.05 s

// Every game clip, freshly made; the same samples on every call.
std::vector<std::shared_ptr<const SoundClip>> GenerateGameSounds();

// Registers every game clip in the clip library. They are made on the first
// call of the process; later calls register the same clips again.
void RegisterGameSounds();

}  // namespace rc
