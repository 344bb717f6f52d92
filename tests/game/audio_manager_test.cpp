// Every effect goes through one player that the sound setting silences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
        GameDateManager::DestorySelf();
        eng::AudioEngine::initialise("null");
        eng::nullAudioLog().clear();
    }
    void TearDown() override {
        // Torn down in the reverse order of dependence: the audio player goes while the settings
        // it consults still exist, and the store goes last.
        AudioManager::destorySelf();
        GameDateManager::DestorySelf();
        eng::KeyValueStore::setInstance(nullptr);
    }
    // Returns copies in log order, so a test can check the sequence as well as the number of
    // calls, and later sounds do not alter a result already taken.
    std::vector<eng::AudioCall> calls(const std::string& op) {
        std::vector<eng::AudioCall> out;
        for (const auto& c : eng::nullAudioLog()) if (c.op == op) out.push_back(c);
        return out;
    }
};

TEST_F(AudioManagerTest, PreloadsTheElevenEffectsInOrder) {
    AudioManager::getInstance()->loadingAudios();
    std::vector<std::string> files;
    for (const auto& c : calls("preload")) files.push_back(c.file);
    // Comparing whole vectors fails on a missing, extra, repeated or reordered file alike.
    EXPECT_EQ(files, (std::vector<std::string>{
                         "sounds/button.wav", "sounds/drop1.wav", "sounds/drop2.wav", "sounds/Sound_0.wav",
                         "sounds/Sound_1.wav", "sounds/Sound_2.wav", "sounds/Sound_3.wav", "sounds/Sound_4.wav",
                         "sounds/Sound_5.wav", "sounds/Sound_6.wav", "sounds/win.wav"}));
}

TEST_F(AudioManagerTest, PlaysOnceAtNormalPitchCentredAndFullWhileSoundIsOn) {
    // Never written: the setting reads as on.
    AudioManager::getInstance()->play_effect("sounds/drop2.wav");
    auto played = calls("play");
    // Fatal on purpose: the lines below index the first element, which does not exist if nothing
    // was played.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sounds/drop2.wav");
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[0].pitch, 1.0f);
    EXPECT_EQ(played[0].pan, 0.0f);
    EXPECT_EQ(played[0].gain, 1.0f);
}

TEST_F(AudioManagerTest, NothingPlaysWhileSoundIsOff) {
    GameDateManager::getInstance()->setButtonSound(false);
    // Tries every entry of the effect table, so an effect that bypassed the setting would show up
    // in the log.
    for (int i = 0; i < AudioManager::kEffectCount; ++i) AudioManager::getInstance()->play_effect(AudioManager::kEffects[i]);
    EXPECT_TRUE(calls("play").empty());

    GameDateManager::getInstance()->setButtonSound(true);
    AudioManager::getInstance()->play_effect("sounds/button.wav");
    // The log still covers the muted loop, so exactly one entry also proves that the silenced
    // effects were not held back and played once sound returned.
    EXPECT_EQ(calls("play").size(), 1u);
}

} // namespace
