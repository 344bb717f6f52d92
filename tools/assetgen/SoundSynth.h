#pragma once
// The game's sound effects, synthesised: a soft pop for buttons, a tick for turning the
// slicer, a thud for its landing, seven rising marimba notes for the cuts and a short fanfare.
#include <string>
#include <vector>

namespace assetgen {

// Samples (mono, kSampleRate, about -1..1 before normalising) of the sound with this file name
// ("sounds/button.wav", ...). Empty for an unknown name.
std::vector<float> synthesise(const std::string& soundFile);

} // namespace assetgen
