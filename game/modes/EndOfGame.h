#pragma once
// Where a play mode hands over when its game is lost: the extra-life offer, added on top of the
// play scene, and the end-of-game screen, which replaces it. The menus make both; a test (or a
// build without them) installs its own makers here.
#include <functional>

#include "game/data/GameMode.h"
#include "game/field/PieceList.h"

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace EndOfGame {

// Makes the offer as an autoreleased node (the mode adds it with z order and tag 1215), or
// null when none can be shown.
using OfferMaker = std::function<eng::Node*(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode)>;
// Makes the end-of-game screen as an autoreleased scene, or null.
using EndSceneMaker = std::function<eng::Scene*(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode)>;

// Installs a maker; an empty function puts the game's own back.
void setOfferMaker(OfferMaker maker);
void setEndSceneMaker(EndSceneMaker maker);

// The offer, or null: the mode then ends the game as if the offer had been declined.
eng::Node* createExtraLifeOffer(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);
// The end-of-game screen. Never null: without one the game goes to the main menu, or to an
// empty screen when there is no menu either (logged), so a finished game never gets stuck.
eng::Scene* createEndScene(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);

} // namespace EndOfGame
