#pragma once
// Layouts come in three variants chosen by the screen ratio (frame height / frame width):
// short screens below 1.4, medium ones below 1.67, tall ones from 1.67 on.
//
// The ratio is kept as a float and compared with the double constants, so a ratio of 1.4f
// (which is 1.39999998 as a double) is still a short screen, and 1.67f a medium one. Every
// screen picks its variant through these two functions so that all of them agree.

enum SCREEN_RATIO_VARIANT {
    RATIO_SHORT = 0,   // below 1.4
    RATIO_MEDIUM = 1,  // from 1.4 to below 1.67
    RATIO_TALL = 2,    // 1.67 and above
};

SCREEN_RATIO_VARIANT screenRatioVariant(float screenRatio);

// One of three values by the variant: pickByScreenRatio(ratio, 0.36f, 0.39f, 0.43f).
template <typename T>
T pickByScreenRatio(float screenRatio, T shortScreen, T mediumScreen, T tallScreen) {
    switch (screenRatioVariant(screenRatio)) {
    case RATIO_SHORT: return shortScreen;
    case RATIO_MEDIUM: return mediumScreen;
    default: return tallScreen;
    }
}
