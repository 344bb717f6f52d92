#pragma once
// Who draws what: each family of pictures registers a drawing function per name of the asset
// table. The generator refuses to run when a row of the table has no drawer.
#include <map>
#include <string>

#include "tools/assetgen/Picture.h"

namespace assetgen {

using DrawerMap = std::map<std::string, DrawFn>;

void addPlayFieldPictures(DrawerMap& out);   // HUD, tools, dots, strip, crown, hand, hearts
void addMenuPictures(DrawerMap& out);        // titles, round keys, arrows
void addDialogPictures(DrawerMap& out);      // end screen, extra life, quit, rate, not enough coins
void addShopPictures(DrawerMap& out);        // tabs, cells, price badge, back and video keys
void addBallSkins(DrawerMap& out);           // skin_0 .. skin_20
void addSlicerPictures(DrawerMap& out);      // slicer_0 .. slicer_14, slicers0 .. slicers14, game_across
void addBackgrounds(DrawerMap& out);         // bg_game, loading screen, ring, progress strip file
void addModeCards(DrawerMap& out);           // the four mode pictures
void addHelpSheets(DrawerMap& out);          // how-to-play sheets and rate panels

DrawerMap allDrawers();

} // namespace assetgen
