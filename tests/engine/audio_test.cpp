// Sound effects: the null backend's record, the fall-back when no device opens, and the SDL
// backend itself on SDL's silent "dummy" driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Common ground for the audio tests. The null backend's call log and the log sink are shared by
// the whole process, so each test starts with an emptied call log and its own sink, and gives the
// sink back at the end.
class AudioTest : public ::testing::Test {
protected:
    // The driver name has to be in the environment before SDL audio is opened, so this comes ahead
    // of any engine call. The sink captures this fixture, so it must not outlive the test.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        nullAudioLog().clear();
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The engine goes down while the sink is still in place, so a line logged during shutdown
        // still has a live fixture to land in.
        AudioEngine::shutdown();
        setLogSink(nullptr);
    }
    // Counts lines, not occurrences: a line that holds the word twice adds one.
    int linesMentioning(const std::string& word) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [&](const std::string& l) { return l.find(word) != std::string::npos; }));
    }
    std::vector<std::string> logLines;
};

// A mono 16-bit tone, long enough that it is still playing when the test looks.
void writeTone(const fs::path& path, int sampleRate, double seconds) {
    // At 44100 Hz for 2.0 seconds this is 88200 frames, and at two bytes a frame 176400 bytes of
    // data.
    const auto frames = static_cast<uint32_t>(sampleRate * seconds);
    const uint32_t dataBytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make the 36.
    f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
    // A 16-byte format chunk: PCM, one channel, the sample rate, then bytes per second, bytes per
    // frame and bits per sample. The last three must agree with the 16-bit mono data below.
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2); u16(2); u16(16);
    f.write("data", 4); u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

} // namespace

TEST_F(AudioTest, TheNullBackendRecordsEveryCallWithItsArguments) {
    AudioEngine::initialise("null");
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadEffect("sounds/button.wav");
    unsigned first = audio.playEffect("sounds/button.wav");
    unsigned second = audio.playEffect("sounds/win.wav", true, 1.5f, -0.5f, 0.25f);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeAllEffects();
    audio.unloadEffect("sounds/win.wav");

    // Ids must be non-zero because 0 is what playEffect returns when nothing plays.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    const auto& calls = nullAudioLog();
    ASSERT_EQ(calls.size(), 7u);
    const char* ops[] = {"preload", "play", "play", "pauseAll", "pauseMusic", "resumeAll", "unload"};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].op, ops[i]) << i;
    EXPECT_EQ(calls[1].file, "sounds/button.wav");
    // The first play gave only a file name, so these check the default arguments: no loop, pitch
    // 1.
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.0f);
    EXPECT_EQ(calls[2].file, "sounds/win.wav");
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[2].pitch, 1.5f);
    EXPECT_EQ(calls[2].pan, -0.5f);
    EXPECT_EQ(calls[2].gain, 0.25f);
    EXPECT_EQ(calls[6].file, "sounds/win.wav");
}

TEST_F(AudioTest, AVeryLongRunKeepsOnlyTheLatestCalls) {
    AudioEngine& audio = AudioEngine::getInstance();
    // Far more calls than are kept, and not a round multiple, so the log has to have dropped old
    // entries several times and the end need not fall on a trimming boundary.
    const std::size_t played = 10 * kNullAudioCallsKept + 7;
    for (std::size_t i = 0; i < played; ++i) audio.playEffect("sounds/" + std::to_string(i) + ".wav");
    const auto& calls = nullAudioLog();
    // The log may grow to twice the kept number before it is cut, so its size is checked as a
    // range and the entries are compared backwards from the newest.
    EXPECT_GE(calls.size(), kNullAudioCallsKept);
    EXPECT_LE(calls.size(), 2 * kNullAudioCallsKept);
    // The latest, in the order they were played.
    for (std::size_t k = 0; k < kNullAudioCallsKept; ++k)
        ASSERT_EQ(calls[calls.size() - 1 - k].file, "sounds/" + std::to_string(played - 1 - k) + ".wav");
}

TEST_F(AudioTest, WithoutARealDeviceTheSdlChoiceFallsBackToTheNullBackendAndSaysSoOnce) {
    AudioEngine::initialise("sdl");
    AudioEngine::getInstance().playEffect("sounds/drop1.wav");
    AudioEngine::initialise("sdl");
    AudioEngine::getInstance().playEffect("sounds/drop2.wav");

    // Both plays are in the log, so initialising a second time does not empty it.
    ASSERT_EQ(nullAudioLog().size(), 2u);
    EXPECT_EQ(nullAudioLog()[1].file, "sounds/drop2.wav");
    // The only test here that goes through initialise("sdl"), so the first fall-back of the process.
    EXPECT_EQ(linesMentioning("no sound device"), 1);
}

TEST_F(AudioTest, AnUnknownBackendNameIsWarnedAboutAndPlaysSilently) {
    AudioEngine::initialise("openal");
    EXPECT_NE(AudioEngine::getInstance().playEffect("sounds/win.wav"), 0u);
    EXPECT_EQ(nullAudioLog().size(), 1u);
    EXPECT_EQ(linesMentioning("unknown backend \"openal\""), 1);
}

class SdlAudioTest : public AudioTest {
protected:
    // The base set-up runs first, as it picks the dummy driver that open() then uses. The search
    // path is narrowed to a scratch folder, named by process id so that parallel runs don't
    // collide, and "sounds/tone.wav" resolves there. If the open fails, the assertion keeps the
    // test body from running, but TearDown still does.
    void SetUp() override {
        AudioTest::SetUp();
        dir = fs::temp_directory_path() / ("slicefield-audio-" + std::to_string(getpid()));
        fs::create_directories(dir / "sounds");
        writeTone(dir / "sounds" / "tone.wav", 44100, 2.0);
        savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir.string()});
        std::string whyNot;
        audio = SdlAudioEngine::open(whyNot, true);
        ASSERT_TRUE(audio) << whyNot;
    }
    void TearDown() override {
        // The mixer is closed first, before its files and search paths go; the base comes last
        // because it takes away the log sink.
        audio.reset();
        FileUtils::getInstance().setSearchPaths(savedPaths);
        fs::remove_all(dir);
        AudioTest::TearDown();
    }
    // The lengths of the chunks on channels that are playing.
    std::vector<Uint32> playingLengths() const {
        std::vector<Uint32> out;
        // Mix_AllocateChannels(-1) only reports how many channels there are; it changes nothing.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) out.push_back(Mix_GetChunk(ch)->alen);
        return out;
    }
    fs::path dir;
    std::vector<std::string> savedPaths;
    std::unique_ptr<SdlAudioEngine> audio;
};

TEST_F(SdlAudioTest, PlaysPausesResumesAndUnloadsThroughTheMixer) {
    audio->preloadEffect("sounds/tone.wav");
    unsigned id = audio->playEffect("sounds/tone.wav", true, 1.0f, 0.5f, 0.5f);
    EXPECT_NE(id, 0u);
    // With -1 the mixer answers for all channels together, so this is the number playing. The
    // effect loops, so it cannot run out before the checks.
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);

    audio->unloadEffect("sounds/tone.wav");
    // Unloading also stops the channel that was still playing the sound.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // An empty null log shows that the calls went to the mixer and not to the silent backend.
    EXPECT_TRUE(nullAudioLog().empty());
}

TEST_F(SdlAudioTest, AHigherPitchPlaysAShorterCopyOfTheSamples) {
    audio->playEffect("sounds/tone.wav", true, 1.0f, 0, 1);
    audio->playEffect("sounds/tone.wav", true, 2.0f, 0, 1);
    std::vector<Uint32> lengths = playingLengths();
    ASSERT_EQ(lengths.size(), 2u);
    // Channel order says nothing about pitch, so sorting puts the shorter copy first. At pitch 2
    // it has half the samples, hence a ratio near 0.5, with a little room for rounding.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(static_cast<double>(lengths[0]) / lengths[1], 0.5, 0.01);
}

TEST_F(SdlAudioTest, AMissingFilePlaysNothingAndIsWarnedAboutOnce) {
    EXPECT_EQ(audio->playEffect("sounds/none.wav", false, 1, 0, 1), 0u);
    audio->preloadEffect("sounds/none.wav");
    EXPECT_EQ(audio->playEffect("sounds/none.wav", false, 1, 0, 1), 0u);
    // Three requests for the same missing file, a preload among them, give a single warning.
    EXPECT_EQ(linesMentioning("cannot load \"sounds/none.wav\""), 1);
}

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyANewEffectIsDroppedNotQueued) {
    // Looping effects never free their channel, so after this loop none is left and the next play
    // must return 0.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) EXPECT_NE(audio->playEffect("sounds/tone.wav", true, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect("sounds/tone.wav", true, 1, 0, 1), 0u);
}

// The generator writes its sounds compressed (IMA ADPCM in WAV): SDL's own reader must turn
// every one back into the tone it was, not into silence or a short stub.
TEST_F(SdlAudioTest, EveryGeneratedSoundDecodesThroughTheMixer) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    // The peak below reads the decoded bytes as native 16-bit samples, which is right only for
    // this device format.
    ASSERT_EQ(format, AUDIO_S16SYS);
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SLICEFIELD_TEST_ASSET_DIR) / "sounds")) {
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
        ASSERT_NE(chunk, nullptr) << entry.path() << ": " << Mix_GetError();
        // Bytes over two per sample, channels and rate: on a 44100 Hz stereo device, 176400 bytes
        // are one second.
        const double seconds = double(chunk->alen) / (2.0 * channels * rate);
        int peak = 0;
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(seconds, 0.02) << entry.path();
        // A tenth of full scale, so a peak of 3277 or more passes.
        EXPECT_GT(peak, 32767 * 0.1) << entry.path() << " decodes to near silence";
        Mix_FreeChunk(chunk);
        ++sounds;
    }
    // Without a lower bound, an empty folder would pass with nothing decoded.
    EXPECT_GE(sounds, 11);
}
