/*
 * Sorts a screen ratio into a layout variant; NaN falls through to tall.
 */
#include "game/data/ScreenRatio.h"

SCREEN_RATIO_VARIANT screenRatioVariant(float screenRatio) {
    const double ratio = screenRatio;
    if (ratio < 1.4) return RATIO_SHORT;
    if (ratio < 1.67) return RATIO_MEDIUM;
    return RATIO_TALL;
}
