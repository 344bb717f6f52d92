#pragma once
// The game's sound effects, synthesised: a soft pop for buttons, a tick for turning the
// slicer, a knock for its landing, seven rising marimba notes for the cuts and a short fanfare,
// all at one loudness and each ending in silence.
#include <string>
#include <vector>

namespace assetgen {

// Samples (mono, kSampleRate, at their final level: full scale is 1) of the sound with this
// file name ("sounds/button.wav", ...). Empty for an unknown name.
std::vector<float> synthesise(const std::string& soundFile);

} // namespace assetgen
