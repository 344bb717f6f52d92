#pragma once
// 16-bit PCM mono WAV files from float samples.
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Converts samples at their final level to 16-bit; anything beyond full scale is clamped.
std::vector<short> toPcm(const std::vector<float>& samples);

std::string wavBytes(const std::vector<short>& pcm, int sampleRate = kSampleRate);

} // namespace assetgen
