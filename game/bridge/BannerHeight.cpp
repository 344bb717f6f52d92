#include "game/bridge/BannerHeight.h"

namespace NativeBridge {

int bannerPixelsToPoints(int pixels, float visibleHeight, float frameHeight) {
    if (!(frameHeight > 0.0f)) return 0;
    return static_cast<int>(static_cast<float>(pixels) * visibleHeight / frameHeight);
}

int bannerPixelsToPoints(int pixels) {
    // Until the view reports its sizes the height is unknown.
    return bannerPixelsToPoints(pixels, 0.0f, 0.0f);
}

} // namespace NativeBridge
