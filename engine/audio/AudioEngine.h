#pragma once
// Sound effects. With no audio device the null backend is used; it records every call.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Files are asset names found through FileUtils ("sounds/button.wav"). A file that cannot
    // be loaded is warned about once and then plays nothing.
    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect (0 when nothing plays). A looped effect plays until
    // it is unloaded. pitch 1 is the recorded speed (2 an octave up), pan −1 left to 1 right,
    // gain 0 to 1.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Stops the file's playing effects and frees its samples.
    virtual void unloadEffect(const std::string& file) = 0;

    // The process-wide player: the null backend until initialise() picks another.
    static AudioEngine& getInstance();
    // Chooses the backend: "sdl" tries the device and falls back to "null" (logged once per
    // process) when none opens or the only driver is one that plays nothing (SDL's "dummy" or
    // "disk", as in headless runs); "null" never touches a device. A second call replaces the
    // first backend.
    static void initialise(const std::string& backend);
    // Closes the device; getInstance() answers a null backend again.
    static void shutdown();
};

// What the null backend records.
struct AudioCall {
    std::string op;    // "preload", "play", "pauseAll", "resumeAll", "pauseMusic", "unload"
    std::string file;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};
// The null backend's record (empty with the SDL backend). Tests clear it as they need. It
// holds at least the latest kNullAudioCallsKept calls and never more than twice as many, so a
// long headless run does not grow.
constexpr std::size_t kNullAudioCallsKept = 4096;
std::vector<AudioCall>& nullAudioLog();

} // namespace eng
