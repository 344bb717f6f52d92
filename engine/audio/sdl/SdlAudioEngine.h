#pragma once
// Sound effects through SDL_mixer: one chunk per file, played on the first free channel.
// SDL_mixer has no pitch control, so a pitched effect plays a resampled copy of the chunk
// (made once per file and pitch by SDL's own audio converter).
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioEngine : public AudioEngine {
public:
    // Opens the default device; null with the reason when none opens. Drivers that play
    // nothing ("dummy", "disk") count as no device unless acceptSilentDrivers (tests).
    static std::unique_ptr<SdlAudioEngine> open(std::string& whyNot, bool acceptSilentDrivers = false);
    ~SdlAudioEngine() override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseBackgroundMusic() override;
    void unloadEffect(const std::string& file) override;

private:
    SdlAudioEngine() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Chunk* pitchedChunkFor(const std::string& file, Mix_Chunk* original, float pitch);

    std::map<std::string, Mix_Chunk*> _chunks;
    // Keyed by file and pitch in hundredths, so nearly equal pitches share one copy.
    std::map<std::pair<std::string, int>, Mix_Chunk*> _pitched;
    std::set<std::string> _failed;  // files already warned about
    unsigned _lastId = 0;
};

} // namespace eng
