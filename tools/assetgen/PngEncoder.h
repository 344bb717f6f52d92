#pragma once
// The PNG files the game ships, as small as their pictures allow: a palette of at most 256
// colours (chosen by libimagequant) when the picture keeps its look in one, full colour with
// fewer levels a channel when it does not. Either is a plain PNG, so every decoder the game
// has reads it.
#include <string>

#include "tools/assetgen/Picture.h"

namespace assetgen {

// A smaller picture must stay this close to the drawing (peak signal to noise ratio over the
// pixels that are not fully transparent, premultiplied RGBA): above 40 dB the difference cannot
// be seen, even on a sharp edge of an atlas frame.
inline constexpr double kMinPalettePsnr = 40.0;
// ...and a palette of fewer than 256 colours this close.
inline constexpr double kMinSmallPalettePsnr = 45.0;

struct EncodedPng {
    std::string bytes;      // the whole file; empty when encoding failed
    bool palette = false;   // written with a palette
    double psnr = 0;        // of the palette version against the drawing (infinite when exact)
};

EncodedPng encodeCompactPng(const Picture& picture);

// Writes encodeCompactPng's file, creating the parent folders; false (with a message on
// stderr) when it cannot.
bool writeCompactPng(const Picture& picture, const std::string& path);

} // namespace assetgen
