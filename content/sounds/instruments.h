#pragma once
// The instruments of the game's music: each note comes back as its samples
// from the attack to the end of its release, ready to be laid into a loop.
// Tone colours come from small band-limited wavetables, so nothing aliases
// and a note costs a table read per sample.
#include <vector>

#include "content/sounds/synth.h"

namespace rc::instruments {

// Equal temperament, A4 = MIDI note 69 = 440 Hz.
double NoteHz(int midi);

// A plucked string (Karplus-Strong): bright attack, dark decay.
std::vector<float> Pluck(double hz, double seconds, int rate, synth::Random& random);
// A round synth bass: a sawtooth whose brightness falls after the attack.
std::vector<float> Bass(double hz, double seconds, int rate);
// A soft pad: two detuned sawtooths, slow attack and release.
std::vector<float> Pad(double hz, double seconds, int rate);
// A lead: a square-ish tone with a little vibrato once the note settles.
std::vector<float> Lead(double hz, double seconds, int rate);
// Drums.
std::vector<float> Kick(int rate);
std::vector<float> Snare(int rate, synth::Random& random);
std::vector<float> Hat(double seconds, int rate, synth::Random& random);

}  // namespace rc::instruments
