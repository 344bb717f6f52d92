/*
 * Hands a finished game to its extra-life offer or its closing scene through two replaceable
 * functions. The setters and the create calls meet in two static variables, so an installed maker
 * serves every later call until it is replaced. A null offer goes back to the caller as it is,
 * while a null scene leads on to the fallbacks.
 */
#include "game/modes/EndOfGame.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/MainGameScene.h"

namespace EndOfGame {

namespace {

// The game's own makers: the menus' offer and end screen.
eng::Node* gameOffer(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    return ExtraLifeLayer::create(outlines, extremes, mode);
}
eng::Scene* gameEndScene(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    return EndLayer::scene(outlines, extremes, mode);
}

// Built on first use, so a maker can be installed even during static initialisation, whatever the
// order of the source files.
OfferMaker& offerMaker() {
    static OfferMaker maker = gameOffer;
    return maker;
}
EndSceneMaker& endSceneMaker() {
    static EndSceneMaker maker = gameEndScene;
    return maker;
}

} // namespace

// The stored function is never left empty, since calling an empty std::function throws.
void setOfferMaker(OfferMaker maker) { offerMaker() = maker ? std::move(maker) : OfferMaker(gameOffer); }
void setEndSceneMaker(EndSceneMaker maker) {
    endSceneMaker() = maker ? std::move(maker) : EndSceneMaker(gameEndScene);
}

eng::Node* createExtraLifeOffer(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    return offerMaker()(outlines, extremes, mode);
}

eng::Scene* createEndScene(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode) {
    if (eng::Scene* scene = endSceneMaker()(outlines, extremes, mode)) return scene;
    eng::log("end of game: no end-of-game screen in the game; going to the main menu");
    if (eng::Scene* menu = MainGameScene::createScene()) return menu;
    eng::log("end of game: no main menu either; an empty screen stands in");
    return eng::Scene::create();
}

} // namespace EndOfGame
