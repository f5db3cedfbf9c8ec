#pragma once
// The game's music, composed here and played by our own instruments: a calm
// menu loop and a driving race loop, each a whole number of bars that runs
// on seamlessly into its start.
#include <string_view>
#include <vector>

namespace rc {

inline constexpr std::string_view kMenuMusicClip = "Musica/Menu";
inline constexpr std::string_view kRaceMusicClip = "Musica/Carrera";

struct MusicPiece {
  double bpm;
  int bars;  // of four beats
  double seconds() const { return bars * 4 * 60.0 / bpm; }
};
inline constexpr MusicPiece kMenuMusic{100.0, 8};   // A minor
inline constexpr MusicPiece kRaceMusic{150.0, 8};   // E minor

// The loops' samples, the same on every call; peak 0.8.
std::vector<float> ComposeMenuMusic(int rate);
std::vector<float> ComposeRaceMusic(int rate);

}  // namespace rc
