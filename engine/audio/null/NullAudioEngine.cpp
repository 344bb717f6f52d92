/*
 * Appends each call to one process-wide list and plays nothing. The list is separate from the
 * player, so it outlives a change of backend.
 */
#include "engine/audio/null/NullAudioEngine.h"

namespace eng {

std::vector<AudioCall>& nullAudioLog() {
    static std::vector<AudioCall> calls;
    return calls;
}

void NullAudioEngine::preloadEffect(const std::string& file) { nullAudioLog().push_back({"preload", file}); }

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    nullAudioLog().push_back({"play", file, loop, pitch, pan, gain});
    // Counts up from 1 like a real player, so callers that test for 0 see the effect as playing.
    return ++_lastId;
}

void NullAudioEngine::pauseAllEffects() { nullAudioLog().push_back({"pauseAll", ""}); }
void NullAudioEngine::resumeAllEffects() { nullAudioLog().push_back({"resumeAll", ""}); }
void NullAudioEngine::pauseBackgroundMusic() { nullAudioLog().push_back({"pauseMusic", ""}); }
void NullAudioEngine::unloadEffect(const std::string& file) { nullAudioLog().push_back({"unload", file}); }

} // namespace eng
