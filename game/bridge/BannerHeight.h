#pragma once
// The host measures its banner in the view's pixels; the game lays out in design points.

namespace NativeBridge {

// pixels × visible height ÷ view frame height, truncated; 0 while the view has no height.
int bannerPixelsToPoints(int pixels);
// pixels × visibleHeight ÷ frameHeight, truncated (the rule, for any view).
int bannerPixelsToPoints(int pixels, float visibleHeight, float frameHeight);

} // namespace NativeBridge
