#include "game/data/RewardedVideoListener.h"

#include "game/data/GameDateManager.h"

// A destroyed screen can never be handed an answer.
RewardedVideoListener::~RewardedVideoListener() {
    if (GameDateManager::hasInstance()) GameDateManager::getInstance()->removeRewardedVideoListener(this);
}
