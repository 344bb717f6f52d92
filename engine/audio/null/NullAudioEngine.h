#pragma once
// The player that plays nothing and writes down every call, so that a test can ask what the
// game would have played. Used when there is no device and in headless runs.
#include "engine/audio/AudioEngine.h"

namespace eng {

class NullAudioEngine : public AudioEngine {
public:
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseBackgroundMusic() override;
    void unloadEffect(const std::string& file) override;

private:
    unsigned _lastId = 0;
};

} // namespace eng
