/*
 * Builds the complete map from picture name to drawer by passing one map through each family's
 * registering function.
 */
#include "tools/assetgen/Drawers.h"

namespace assetgen {

DrawerMap allDrawers() {
    DrawerMap m;
    addPlayFieldPictures(m);
    addMenuPictures(m);
    addDialogPictures(m);
    addShopPictures(m);
    addBallSkins(m);
    addSlicerPictures(m);
    addBackgrounds(m);
    addModeCards(m);
    addHelpSheets(m);
    return m;
}

} // namespace assetgen
