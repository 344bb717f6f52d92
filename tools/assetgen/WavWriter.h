#pragma once
// 16-bit PCM mono WAV files from float samples.
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Scales the samples so the loudest one sits at `peak` of full scale (never clipping), then
// converts them to 16-bit.
std::vector<short> normalise(const std::vector<float>& samples, double peak = 0.89);

std::string wavBytes(const std::vector<short>& pcm, int sampleRate = kSampleRate);

} // namespace assetgen
