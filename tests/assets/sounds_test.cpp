// Every sound parses as 16-bit PCM WAV, is short and never clipped, ends in silence, plays at one
// loudness with the others (on a phone's small speaker too), and the seven cut notes climb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/assets/AssetDir.h"
#include "tools/assetgen/AssetTable.h"

using namespace asset_tests;

namespace {

struct Wav {
    int channels = 0, sampleRate = 0, bitsPerSample = 0, format = 0;
    std::vector<int16_t> samples;   // interleaved
};

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// A small RIFF reader: walks the chunks, takes "fmt " and "data", refuses anything inconsistent.
std::optional<Wav> parseWav(const std::string& b, std::string* why) {
    auto fail = [&](const char* reason) { *why = reason; return std::optional<Wav>{}; };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return fail("not RIFF/WAVE");
    if (le32(b, 4) + 8 != b.size()) return fail("RIFF size does not match the file");
    Wav w;
    bool haveFmt = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) return fail("chunk runs past the end");
        if (id == "fmt ") {
            if (size < 16) return fail("short fmt chunk");
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.sampleRate = static_cast<int>(le32(b, at + 12));
            const uint32_t byteRate = le32(b, at + 16);
            const uint16_t align = le16(b, at + 20);
            w.bitsPerSample = le16(b, at + 22);
            if (align != w.channels * w.bitsPerSample / 8) return fail("block align does not match");
            if (byteRate != static_cast<uint32_t>(w.sampleRate) * align) return fail("byte rate does not match");
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) return fail("data before fmt");
            if (size % 2) return fail("odd data size for 16-bit samples");
            for (uint32_t i = 0; i < size; i += 2) w.samples.push_back(static_cast<int16_t>(le16(b, at + 8 + i)));
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) return fail("missing fmt or data");
    return w;
}

Wav loadWav(std::string_view name) {
    const auto bytes = readAsset(name);
    EXPECT_TRUE(bytes) << name << " is missing";
    std::string why;
    auto wav = bytes ? parseWav(*bytes, &why) : std::nullopt;
    EXPECT_TRUE(wav) << name << ": " << why;
    return wav.value_or(Wav{});
}

// The pitch of the first 80 ms, from upward zero crossings (the notes are nearly pure tones).
double pitchOf(const Wav& w) {
    const size_t n = std::min(w.samples.size(), static_cast<size_t>(w.sampleRate * 0.08));
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < n; ++i)
        if (w.samples[i - 1] < 0 && w.samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings < 2) return 0;
    return (crossings - 1) * static_cast<double>(w.sampleRate) / static_cast<double>(last - first);
}

double dbfs(double linear) { return 20 * std::log10(std::max(linear, 1e-9) / 32767.0); }

// The RMS of the loudest 50 ms, in dBFS: how loud a short sound is heard.
double shortTermLevel(const std::vector<double>& s, int sampleRate) {
    const size_t window = std::min(s.size(), static_cast<size_t>(sampleRate * 0.05));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= window) sum -= s[i - window] * s[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return dbfs(std::sqrt(loudest / double(window)));
}

std::vector<double> asDoubles(const Wav& w) { return {w.samples.begin(), w.samples.end()}; }

// A second-order Butterworth high-pass at 300 Hz: what a phone's small speaker leaves of a sound.
std::vector<double> phoneSpeaker(const Wav& w) {
    const double w0 = 2 * M_PI * 300 / w.sampleRate, alpha = std::sin(w0) / (2 * M_SQRT1_2), c = std::cos(w0);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<double> out(w.samples.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = w.samples[i];
        out[i] = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = out[i];
    }
    return out;
}

double levelOf(std::string_view name) {
    const Wav w = loadWav(name);
    return shortTermLevel(asDoubles(w), w.sampleRate);
}

} // namespace

TEST(AssetSounds, EveryFileIsShortUnclippedSixteenBitPcm) {
    for (std::string_view name : assetgen::kSoundFiles) {
        const Wav w = loadWav(name);
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.bitsPerSample, 16) << name;
        EXPECT_GE(w.channels, 1) << name;
        EXPECT_GE(w.sampleRate, 22050) << name;
        ASSERT_FALSE(w.samples.empty()) << name;
        const double seconds = double(w.samples.size()) / w.channels / w.sampleRate;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 2.0) << name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LE(dbfs(peak), -0.99) << name << " peaks above -1 dBFS";
        // No click at either end: the sound starts and ends near silence.
        EXPECT_LT(std::abs(int(w.samples.front())), 3000) << name;
        EXPECT_LT(std::abs(int(w.samples.back())), 3000) << name;
    }
}

TEST(AssetSounds, TheSevenCutNotesRise) {
    double previous = 0;
    for (int i = 0; i < 7; ++i) {
        const std::string name = "sounds/Sound_" + std::to_string(i) + ".wav";
        const double pitch = pitchOf(loadWav(name));
        EXPECT_GT(pitch, previous * 1.04) << name << " does not climb above the note before it";
        previous = pitch;
    }
    EXPECT_GT(previous, 0);
}

TEST(AssetSounds, EverySoundEndsInSilence) {
    for (std::string_view name : assetgen::kSoundFiles) {
        const Wav w = loadWav(name);
        const size_t tail = static_cast<size_t>(w.sampleRate * 0.005);
        ASSERT_GT(w.samples.size(), tail) << name;
        int peak = 0;
        for (size_t i = w.samples.size() - tail; i < w.samples.size(); ++i) peak = std::max(peak, std::abs(int(w.samples[i])));
        EXPECT_LT(dbfs(peak), -60) << name << " stops short of silence: a click at its end";
    }
}

TEST(AssetSounds, EverySoundPlaysAtOneLoudness) {
    const double button = levelOf("sounds/button.wav");
    double quietest = button, loudest = button;
    for (std::string_view name : assetgen::kSoundFiles) {
        if (name == "sounds/drop1.wav" || name == "sounds/win.wav") continue;
        quietest = std::min(quietest, levelOf(name));
        loudest = std::max(loudest, levelOf(name));
    }
    EXPECT_LE(loudest - quietest, 2.0) << "the sounds' short-term levels spread from " << quietest << " to " << loudest;
    // The tap to turn is heard often: a little under the button. The fanfare may stand above.
    EXPECT_NEAR(levelOf("sounds/drop1.wav"), button - 3, 1.0);
    const double win = levelOf("sounds/win.wav");
    EXPECT_GE(win, quietest);
    EXPECT_LE(win, loudest + 2.0);
}

TEST(AssetSounds, TheLandingCarriesOnAPhoneSpeaker) {
    const Wav button = loadWav("sounds/button.wav"), landing = loadWav("sounds/drop2.wav");
    const double buttonLevel = shortTermLevel(phoneSpeaker(button), button.sampleRate);
    const double landingLevel = shortTermLevel(phoneSpeaker(landing), landing.sampleRate);
    EXPECT_NEAR(landingLevel, buttonLevel, 3.0) << "the slicer's landing after a 300 Hz high-pass";
}

TEST(AssetSounds, TheTurnTickStaysBelowTheEarsSharpestBand) {
    const double pitch = pitchOf(loadWav("sounds/drop1.wav"));
    EXPECT_GT(pitch, 300);
    EXPECT_LT(pitch, 2000);
}
