/*
 * Scales a height in view pixels to design points by the ratio of visible height to frame height,
 * which the one-argument form reads from the director at each call.
 */
#include "game/bridge/BannerHeight.h"

#include "engine/core/Director.h"

namespace NativeBridge {

int bannerPixelsToPoints(int pixels, float visibleHeight, float frameHeight) {
    // Written as a negated test so that a NaN height also gives 0.
    if (!(frameHeight > 0.0f)) return 0;
    // 100 pixels with 1280 visible over a frame of 1920 are 66.67, cut to 66.
    return static_cast<int>(static_cast<float>(pixels) * visibleHeight / frameHeight);
}

int bannerPixelsToPoints(int pixels) {
    eng::Director* director = eng::Director::getInstance();
    return bannerPixelsToPoints(pixels, director->getVisibleSize().height, director->getFrameSize().height);
}

} // namespace NativeBridge
