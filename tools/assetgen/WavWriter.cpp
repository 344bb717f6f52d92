#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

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

} // namespace assetgen
