/*
 * Preloads and plays sound effects through the audio engine, behind one instance made on first
 * use. The sound setting is read from the store at every play, so a change counts from the next
 * effect on; preloading goes ahead whatever the setting.
 */
#include "game/common/AudioManager.h"

#include "engine/audio/AudioEngine.h"
#include "game/data/GameDateManager.h"

namespace {
AudioManager* g_instance = nullptr;
} // namespace

const char* const AudioManager::kEffects[] = {
    "sounds/button.wav",  "sounds/drop1.wav",   "sounds/drop2.wav",   "sounds/Sound_0.wav",
    "sounds/Sound_1.wav", "sounds/Sound_2.wav", "sounds/Sound_3.wav", "sounds/Sound_4.wav",
    "sounds/Sound_5.wav", "sounds/Sound_6.wav", "sounds/win.wav",
};
// Derived from the array, so it follows when an effect is added.
const int AudioManager::kEffectCount = sizeof(kEffects) / sizeof(kEffects[0]);

AudioManager* AudioManager::getInstance() {
    if (!g_instance) g_instance = new AudioManager();
    return g_instance;
}

// Pointers kept from an earlier getInstance are invalid after this; the next getInstance makes a
// new object.
void AudioManager::destorySelf() {
    delete g_instance;
    g_instance = nullptr;
}

void AudioManager::loadingAudios() {
    for (const char* effect : kEffects) eng::AudioEngine::getInstance().preloadEffect(effect);
}

void AudioManager::play_effect(const char* file) {
    if (!file || !GameDateManager::getInstance()->getButtonSound()) return;
    eng::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
