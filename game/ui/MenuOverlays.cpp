/*
 * Gives GameScene two callbacks: one builds the pause overlay, the other resumes through it, or
 * directly through the scene when the overlay is null or of another type.
 */
#include "game/ui/MenuOverlays.h"

#include "game/field/GameScene.h"
#include "game/ui/PausedLayer.h"

void installMenuOverlays() {
    GameScene::createPauseOverlay = []() -> eng::Node* { return PausedLayer::create(); };
    GameScene::resumePauseOverlay = [](GameScene* scene, eng::Node* overlay) {
        if (auto* paused = dynamic_cast<PausedLayer*>(overlay)) paused->pausedCall();
        else scene->resumeFromPause();
    };
}
