/*
 * Turns float samples into 16-bit PCM and lays them out in memory as a complete WAV file, either
 * plain or IMA ADPCM. Samples pass through toPcm first; either writer then takes the result and
 * returns the file's bytes in a string. Numbers go out through put16 and put32 in the
 * little-endian order RIFF asks for, whatever the host's own order. The ADPCM writer carries one
 * AdpcmState through all its blocks, so samples must be encoded strictly in sequence.
 */
#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// Scaling by 32767 keeps both signs symmetric: 1.0 gives 32767, -1.0 gives -32767, and -32768
// never appears. Clamping first keeps the narrowing to short in range.
std::vector<short> toPcm(const std::vector<float>& samples) {
    std::vector<short> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        out[i] = static_cast<short>(std::lround(v * 32767.0));
    }
    return out;
}

namespace {
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
} // namespace

std::string wavBytes(const std::vector<short>& pcm, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string s;
    s += "RIFF";
    // The RIFF size leaves out its own tag and length: 4 bytes for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36.
    put32(s, 36 + dataBytes);
    s += "WAVE";
    s += "fmt ";
    put32(s, 16);
    put16(s, 1);                                   // PCM
    put16(s, 1);                                   // mono
    put32(s, static_cast<uint32_t>(sampleRate));
    put32(s, static_cast<uint32_t>(sampleRate * 2));   // bytes per second
    put16(s, 2);                                   // block align
    put16(s, 16);                                  // bits per sample
    s += "data";
    put32(s, dataBytes);
    for (short v : pcm) put16(s, static_cast<uint16_t>(v));
    return s;
}

namespace {

constexpr int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The encoder runs the decoder's own arithmetic, so its prediction never drifts from what a
// reader reconstructs. Of the sixteen codes it takes the one that lands nearest the sample
// without going beyond the sound's own peak: the compressed sound is never louder than the
// drawn one (a peak kept under full scale stays there).
struct AdpcmState {
    int predictor = 0;
    int index = 0;

    // Rebuilds a sample from one code without touching the state, so encode can try all sixteen.
    // Bit 3 is the sign, the others add fractions of the step: at index 0 the step is 7, so code 7
    // adds 0 + 7 + 3 + 1 = 11 and code 15 subtracts 11.
    int decoded(uint8_t nibble) const {
        const int step = kStepTable[index];
        int delta = step >> 3;
        if (nibble & 4) delta += step;
        if (nibble & 2) delta += step >> 1;
        if (nibble & 1) delta += step >> 2;
        return std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
    }

    uint8_t encode(int sample, int peak) {
        uint8_t best = 0;
        long bestError = -1;
        for (uint8_t nibble = 0; nibble < 16; ++nibble) {
            const int v = decoded(nibble);
            // A code above the peak is still allowed if it lands no further from zero than the
            // predictor already is.
            if (std::abs(v) > peak && std::abs(v) > std::abs(predictor)) continue;
            const long error = std::abs(v - sample);
            if (bestError < 0 || error < bestError) best = nibble, bestError = error;
        }
        // The predictor moves first because decoded reads the step at the old index. Large codes
        // widen the step and small ones narrow it: code 7 at index 0 leads to index 8, a step of
        // 16.
        predictor = decoded(best);
        index = std::clamp(index + kIndexTable[best], 0, 88);
        return best;
    }
};

} // namespace

std::string imaAdpcmWavBytes(const std::vector<short>& pcm, int sampleRate) {
    // Rounds up to whole blocks of 2041 samples: 2042 samples take 2 blocks, an empty sound takes
    // none.
    const size_t blocks = (pcm.size() + kAdpcmSamplesPerBlock - 1) / kAdpcmSamplesPerBlock;
    const uint32_t dataBytes = static_cast<uint32_t>(blocks * kAdpcmBlockBytes);
    std::string s;
    s += "RIFF";
    put32(s, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
    s += "WAVE";
    s += "fmt ";
    put32(s, 20);
    put16(s, 0x11);                                // IMA ADPCM
    put16(s, 1);                                   // mono
    put32(s, static_cast<uint32_t>(sampleRate));
    put32(s, static_cast<uint32_t>(static_cast<uint64_t>(sampleRate) * kAdpcmBlockBytes / kAdpcmSamplesPerBlock));
    put16(s, kAdpcmBlockBytes);                    // block align
    put16(s, 4);                                   // bits per sample
    put16(s, 2);                                   // extra bytes
    put16(s, kAdpcmSamplesPerBlock);
    s += "fact";
    put32(s, 4);
    // This count includes the silence that fills the last block: 2042 samples are declared as
    // 4082.
    put32(s, static_cast<uint32_t>(blocks * kAdpcmSamplesPerBlock));
    s += "data";
    put32(s, dataBytes);
    int peak = 0;
    for (short v : pcm) peak = std::max(peak, std::abs(int(v)));
    AdpcmState state;
    auto sampleAt = [&](size_t i) { return i < pcm.size() ? pcm[i] : short(0); };
    for (size_t b = 0; b < blocks; ++b) {
        const size_t first = b * kAdpcmSamplesPerBlock;
        // The header restarts the prediction from an exact sample; the step size carries on.
        state.predictor = sampleAt(first);
        put16(s, static_cast<uint16_t>(state.predictor));
        s += static_cast<char>(state.index);
        s += '\0';
        // The 2040 samples after the header pack two to a byte, the earlier one in the low nibble.
        // The two encode calls stay separate statements because each depends on the state the
        // previous one left.
        for (size_t i = 1; i < static_cast<size_t>(kAdpcmSamplesPerBlock); i += 2) {
            const uint8_t low = state.encode(sampleAt(first + i), peak);
            const uint8_t high = state.encode(sampleAt(first + i + 1), peak);
            s += static_cast<char>(low | (high << 4));
        }
    }
    return s;
}

} // namespace assetgen
