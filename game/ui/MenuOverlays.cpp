#include "game/ui/MenuOverlays.h"

#include "game/field/GameScene.h"
#include "game/modes/EndOfGame.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/PausedLayer.h"

void installMenuOverlays() {
    GameScene::createPauseOverlay = []() -> eng::Node* { return PausedLayer::create(); };
    GameScene::resumePauseOverlay = [](GameScene* scene, eng::Node* overlay) {
        if (auto* paused = dynamic_cast<PausedLayer*>(overlay)) paused->pausedCall();
        else scene->resumeFromPause();
    };
    EndOfGame::setOfferMaker([](const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) -> eng::Node* {
        return ExtraLifeLayer::create(outlines, extremes, mode);
    });
}
