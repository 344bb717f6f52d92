#pragma once
// Sound effects. With no audio device the null backend is used; it records every call.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // The process-wide player: SDL_mixer when a device opens, otherwise the null backend.
    static AudioEngine& getInstance();
    // Chooses the backend: "sdl" tries the device, "null" never does.
    static void initialise(const std::string& backend);
    static void shutdown();
};

// What the null backend records.
struct AudioCall {
    std::string op;    // "preload", "play", "pauseAll", "resumeAll", "pauseMusic", "unload"
    std::string file;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};
// The null backend's record (empty with the SDL backend).
std::vector<AudioCall>& nullAudioLog();

} // namespace eng
