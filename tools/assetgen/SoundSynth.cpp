#include "tools/assetgen/SoundSynth.h"

#include <cmath>
#include <cstdint>

#include "tools/assetgen/WavWriter.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

// A short linear fade-in so no sound starts with a click.
double attack(double t, double seconds) { return t < seconds ? t / seconds : 1.0; }

// A fixed-seed noise source: the same noise on every run.
struct Noise {
    uint32_t state = 0x2545F491u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

std::vector<float> buttonPop() {
    auto s = silence(0.09);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 600 + 700 * std::exp(-t / 0.012);   // a quick downward chirp
        phase += kTau * f / kSampleRate;
        const double env = attack(t, 0.002) * std::exp(-t / 0.02);
        s[i] = static_cast<float>(env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
    return s;
}

std::vector<float> turnTick() {
    auto s = silence(0.05);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = attack(t, 0.001) * std::exp(-t / 0.007);
        s[i] = static_cast<float>(env * (std::sin(kTau * 2300 * t) + 0.5 * std::sin(kTau * 3500 * t)));
    }
    return s;
}

std::vector<float> landingThud() {
    auto s = silence(0.22);
    Noise noise;
    double phase = 0, lowpassed = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 55 + 130 * std::exp(-t / 0.04);
        phase += kTau * f / kSampleRate;
        lowpassed += 0.08 * (noise.next() - lowpassed);   // soft, dull noise for the impact
        const double body = std::sin(phase) * std::exp(-t / 0.06);
        const double hit = lowpassed * 3.0 * std::exp(-t / 0.012);
        s[i] = static_cast<float>(attack(t, 0.001) * (body + hit));
    }
    return s;
}

// A marimba-like bar: the fundamental with its fourth partial, which dies away faster.
std::vector<float> marimba(double f, double seconds) {
    auto s = silence(seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double v = std::sin(kTau * f * t) * std::exp(-t / 0.16) +
                         0.35 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.03) +
                         0.1 * std::sin(kTau * f * 10 * t) * std::exp(-t / 0.008);
        s[i] = static_cast<float>(attack(t, 0.003) * v);
    }
    return s;
}

// A bright brass-like note: a few harmonics with a little vibrato.
void addBrass(std::vector<float>& s, double start, double f, double seconds, double gain) {
    const size_t from = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    double phase = 0;
    for (size_t k = 0; k < count && from + k < s.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        phase += kTau * f * (1 + 0.004 * std::sin(kTau * 5.5 * t)) / kSampleRate;
        double v = 0;
        for (int h = 1; h <= 5; ++h) v += std::sin(phase * h) / (h * 1.4);
        const double release = std::min(1.0, (seconds - t) / 0.06);
        s[from + k] += static_cast<float>(gain * attack(t, 0.012) * release * std::exp(-t / (seconds * 0.9)) * v);
    }
}

std::vector<float> fanfare() {
    auto s = silence(1.25);
    // G4 C5 E5 rising, then a held C major chord.
    const double g4 = 392.0, c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
    addBrass(s, 0.00, g4, 0.14, 0.8);
    addBrass(s, 0.12, c5, 0.14, 0.8);
    addBrass(s, 0.24, e5, 0.14, 0.8);
    for (double f : {c5, e5, g5, c6}) addBrass(s, 0.38, f, 0.85, 0.45);
    return s;
}

} // namespace

std::vector<float> synthesise(const std::string& soundFile) {
    if (soundFile == "sounds/button.wav") return buttonPop();
    if (soundFile == "sounds/drop1.wav") return turnTick();
    if (soundFile == "sounds/drop2.wav") return landingThud();
    if (soundFile == "sounds/win.wav") return fanfare();
    // The cut notes climb a major pentatonic scale from C5, so seven cuts in a row rise
    // without a sour step: C D E G A C' D'.
    static const double notes[7] = {523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66};
    for (int i = 0; i < 7; ++i)
        if (soundFile == "sounds/Sound_" + std::to_string(i) + ".wav") return marimba(notes[i], 0.5);
    return {};
}

} // namespace assetgen
