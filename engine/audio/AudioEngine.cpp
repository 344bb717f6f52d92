/*
 * Owns the one audio player of the process and decides which backend it is. A request for a device
 * that fails, or for an unknown name, ends in the null backend, so callers always get a player.
 * Switching or shutting down destroys the old player, so a reference from getInstance must not be
 * kept across either.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
// Survives repeated initialise calls, so the missing device is logged once.
bool g_fallbackLogged = false;
} // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<NullAudioEngine>();
    return *slot;
}

void AudioEngine::initialise(const std::string& backend) {
    // The old device closes before a new one opens.
    instanceSlot().reset();
    if (backend == "sdl") {
        std::string whyNot;
        if (auto sdl = SdlAudioEngine::open(whyNot)) {
            instanceSlot() = std::move(sdl);
            return;
        }
        if (!g_fallbackLogged) log("audio: no sound device (%s); sound effects are silent", whyNot.c_str());
        g_fallbackLogged = true;
    } else if (backend != "null") {
        logWarning("audio: unknown backend \"%s\"; sound effects are silent", backend.c_str());
    }
    instanceSlot() = std::make_unique<NullAudioEngine>();
}

void AudioEngine::shutdown() { instanceSlot().reset(); }

} // namespace eng
