#include "content/sounds/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "content/sounds/instruments.h"
#include "content/sounds/synth.h"

namespace rc {
namespace {

using Chord = std::array<int, 3>;  // MIDI notes, lowest first

// A loop of bars into which notes are laid by beat; a note that rings past
// the end carries on at the start. The loop begins a sixteenth before the
// first downbeat, where nothing starts, so its seam falls inside sounding
// notes rather than on an attack. A note played again is not made again.
class Score {
 public:
  Score(const MusicPiece& piece, int rate)
      : rate_(rate), beat_(rate * 60.0 / piece.bpm),
        mix_(static_cast<std::size_t>(std::lround(piece.bars * 4 * beat_))) {}

  double Seconds(double beats) const { return beats * beat_ / rate_; }
  int rate() const { return rate_; }

  template <typename Make>
  void Play(double beat, float gain, const std::tuple<int, int, double>& key, Make make) {
    auto it = made_.find(key);
    if (it == made_.end()) it = made_.emplace(key, make()).first;
    const std::vector<float>& note = it->second;
    const std::size_t n = mix_.size();
    std::size_t j = static_cast<std::size_t>(std::lround((beat + 0.25) * beat_)) % n;
    for (std::size_t i = 0; i < note.size();) {  // in runs up to the end of the loop
      const std::size_t run = std::min(note.size() - i, n - j);
      for (std::size_t k = 0; k < run; ++k) mix_[j + k] += gain * note[i + k];
      i += run;
      j = (j + run) % n;
    }
  }

  std::vector<float> Take() {
    synth::Normalize(mix_, 0.8f);
    return std::move(mix_);
  }

 private:
  int rate_;
  double beat_;  // samples per beat
  std::vector<float> mix_;
  std::map<std::tuple<int, int, double>, std::vector<float>> made_;  // instrument, note, length
};

enum Instrument { kPad, kBass, kPluck, kLead, kKick, kSnare, kHat, kOpenHat };

struct Band {
  Score& score;
  synth::Random random;

  void Note(Instrument what, double beat, int midi, double beats, float gain) {
    const double hz = instruments::NoteHz(midi);
    const double seconds = score.Seconds(beats);
    const int rate = score.rate();
    score.Play(beat, gain, {what, midi, beats}, [&]() -> std::vector<float> {
      switch (what) {
        case kPad: return instruments::Pad(hz, seconds, rate);
        case kBass: return instruments::Bass(hz, seconds, rate);
        case kPluck: return instruments::Pluck(hz, seconds, rate, random);
        case kLead: return instruments::Lead(hz, seconds, rate);
        case kKick: return instruments::Kick(rate);
        case kSnare: return instruments::Snare(rate, random);
        case kHat: return instruments::Hat(0.04, rate, random);
        case kOpenHat: return instruments::Hat(0.12, rate, random);
      }
      return {};
    });
  }
  void Hit(Instrument what, double beat, float gain) { Note(what, beat, 0, 0.0, gain); }
  void PlayChord(const Chord& c, double beat, double beats, float gain) {
    for (int m : c) Note(kPad, beat, m, beats, gain);
  }
};

struct Step {
  double beat;
  int midi;
  double beats;
};

}  // namespace

// Am F C G | Am F C E at 100 bpm: pad, a plucked arpeggio, a round bass and
// a light beat; the second half adds a melody on the lead.
std::vector<float> ComposeMenuMusic(int rate) {
  Score score(kMenuMusic, rate);
  Band band{score, synth::Random(0x4D454E55)};
  const Chord chords[8] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62},
                           {57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {56, 59, 64}};
  const int roots[8] = {45, 41, 48, 43, 45, 41, 48, 40};
  const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // chord tones, 3 = the root an octave up
  const Step melody[] = {
      {16, 76, 1.5}, {17.5, 74, 0.5}, {18, 72, 2},                    // Am
      {20, 72, 1},   {21, 69, 1},     {22, 72, 1},  {23, 74, 1},      // F
      {24, 76, 1.5}, {25.5, 79, 0.5}, {26, 76, 1},  {27, 74, 1},      // C
      {28, 71, 2},   {30, 68, 1},     {31, 71, 1},                    // E
  };
  for (int bar = 0; bar < kMenuMusic.bars; ++bar) {
    const double b0 = bar * 4.0;
    const Chord& c = chords[bar];
    band.PlayChord(c, b0, 4.0, 0.10f);
    band.Note(kBass, b0, roots[bar], 1.5, 0.42f);
    band.Note(kBass, b0 + 2.0, roots[bar], 1.0, 0.36f);
    band.Note(kBass, b0 + 3.5, roots[bar] + 7, 0.5, 0.30f);
    for (int i = 0; i < 8; ++i) {
      const int tone = arp[i] == 3 ? c[0] + 12 : c[static_cast<std::size_t>(arp[i])];
      band.Note(kPluck, b0 + 0.5 * i, tone + 12, 0.75, i % 2 == 0 ? 0.30f : 0.22f);
    }
    band.Hit(kKick, b0, 0.55f);
    band.Hit(kKick, b0 + 2.0, 0.45f);
    band.Hit(kSnare, b0 + 1.0, 0.14f);
    band.Hit(kSnare, b0 + 3.0, 0.16f);
    for (int i = 0; i < 8; ++i) band.Hit(kHat, b0 + 0.5 * i, i % 2 == 0 ? 0.10f : 0.16f);
  }
  for (const Step& s : melody) band.Note(kLead, s.beat, s.midi, s.beats, 0.16f);
  return score.Take();
}

// Em C D B twice at 150 bpm: pumping eighth-note bass, four on the floor,
// the lead riff, and in the second half the pluck doubling the riff.
std::vector<float> ComposeRaceMusic(int rate) {
  Score score(kRaceMusic, rate);
  Band band{score, synth::Random(0x52414345)};
  const Chord chords[4] = {{52, 55, 59}, {52, 55, 60}, {54, 57, 62}, {54, 59, 63}};
  const int roots[4] = {40, 36, 38, 35};
  const Step riff[4][5] = {
      {{0, 64, 0.5}, {0.5, 67, 0.5}, {1, 71, 1}, {2.5, 69, 0.5}, {3, 67, 1}},
      {{0, 67, 0.5}, {0.5, 64, 0.5}, {1, 72, 1}, {2.5, 71, 0.5}, {3, 67, 1}},
      {{0, 66, 0.5}, {0.5, 69, 0.5}, {1, 74, 1}, {2.5, 72, 0.5}, {3, 71, 1}},
      {{0, 71, 1.5}, {1.5, 70, 0.5}, {2, 66, 1}, {3, 63, 0.5}, {3.5, 66, 0.5}},
  };
  for (int bar = 0; bar < kRaceMusic.bars; ++bar) {
    const double b0 = bar * 4.0;
    const int k = bar % 4;
    band.PlayChord(chords[k], b0, 4.0, 0.06f);
    for (int i = 0; i < 8; ++i) {
      const int note = roots[k] + (i == 7 ? 12 : 0);
      band.Note(kBass, b0 + 0.5 * i, note, 0.4, i % 2 == 0 ? 0.42f : 0.32f);
    }
    for (int i = 0; i < 4; ++i) band.Hit(kKick, b0 + i, 0.6f);
    band.Hit(kSnare, b0 + 1.0, 0.34f);
    band.Hit(kSnare, b0 + 3.0, 0.34f);
    if (bar == kRaceMusic.bars - 1) band.Hit(kSnare, b0 + 3.5, 0.24f);  // fill into the top
    for (int i = 0; i < 8; ++i) band.Hit(i % 2 == 0 ? kHat : kOpenHat, b0 + 0.5 * i, i % 2 == 0 ? 0.10f : 0.09f);
    for (const Step& s : riff[k]) {
      band.Note(kLead, b0 + s.beat, s.midi, s.beats * 0.9, 0.17f);
      if (bar >= 4) band.Note(kPluck, b0 + s.beat, s.midi + 12, s.beats, 0.14f);
    }
  }
  return score.Take();
}

}  // namespace rc
