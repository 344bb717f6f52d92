#include "engine/audio/null/NullAudioEngine.h"

#include <utility>

namespace eng {

std::vector<AudioCall>& nullAudioLog() {
    static std::vector<AudioCall> calls;
    return calls;
}

namespace {
// A long headless run plays sounds for ever; the record keeps the latest calls only, which is
// all a test reads (it clears the record before what it checks).
void record(AudioCall call) {
    std::vector<AudioCall>& log = nullAudioLog();
    if (log.size() >= 2 * kNullAudioCallsKept) log.erase(log.begin(), log.end() - (kNullAudioCallsKept - 1));
    log.push_back(std::move(call));
}
} // namespace

void NullAudioEngine::preloadEffect(const std::string& file) { record({"preload", file}); }

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record({"play", file, loop, pitch, pan, gain});
    return ++_lastId;
}

void NullAudioEngine::pauseAllEffects() { record({"pauseAll", ""}); }
void NullAudioEngine::resumeAllEffects() { record({"resumeAll", ""}); }
void NullAudioEngine::pauseBackgroundMusic() { record({"pauseMusic", ""}); }
void NullAudioEngine::unloadEffect(const std::string& file) { record({"unload", file}); }

} // namespace eng
