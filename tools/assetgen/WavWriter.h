#pragma once
// Mono WAV files from float samples: 16-bit PCM, or IMA ADPCM (4 bits a sample, a quarter of
// the bytes), which SDL's WAV reader decodes itself, so the game loads it under the same name.
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Converts samples at their final level to 16-bit; anything beyond full scale is clamped.
std::vector<short> toPcm(const std::vector<float>& samples);

std::string wavBytes(const std::vector<short>& pcm, int sampleRate = kSampleRate);

// Samples a block of IMA ADPCM holds (the block's first sample is stored whole in its header).
inline constexpr int kAdpcmBlockBytes = 1024;
inline constexpr int kAdpcmSamplesPerBlock = (kAdpcmBlockBytes - 4) * 2 + 1;

// The last block is filled up with silence: every block is whole, as every reader expects.
std::string imaAdpcmWavBytes(const std::vector<short>& pcm, int sampleRate = kSampleRate);

} // namespace assetgen
