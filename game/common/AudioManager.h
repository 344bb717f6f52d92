#pragma once
// Every sound effect of the game goes through play_effect, so the one sound setting silences
// them all.

class AudioManager {
public:
    static AudioManager* getInstance();
    static void destorySelf();

    // Preloads every effect the game plays.
    void loadingAudios();
    // Plays the effect once at normal pitch, centred, full gain, unless the sound setting is off.
    void play_effect(const char* file);

    // The effects, in the order they are preloaded.
    static const char* const kEffects[];
    static const int kEffectCount;

private:
    AudioManager() = default;
};
