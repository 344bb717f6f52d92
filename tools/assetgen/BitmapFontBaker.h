#pragma once
// Bakes a text-format bitmap font: every requested character is drawn in white with Pango,
// the glyphs are packed into one page, and the .fnt text says where each one lies and how far
// the pen moves. White faces on transparent, so a label's colour tints them, ringed by a dark
// outline that any tint leaves dark: white text reads on the lightest board as on the night.
// A font is baked bakedScale times larger than it is laid out, so that screens that scale it
// up still get sharp edges; the .fnt says so and labels divide by it.
#include <string>
#include <vector>

#include "tools/assetgen/Picture.h"

namespace assetgen {

struct FontLook {
    std::string face;          // what the .fnt's info line calls the face
    std::string family;        // Pango family list
    double pixelSize = 40;
    bool bold = true;
    double roundStroke = 0;    // a white stroke round each glyph, thickening it with round corners
    double outline = 0;        // the dark ring round the face, in layout pixels; it leaves advances alone
    int bakedScale = 1;        // page pixels per layout pixel
    std::string lineReference = "Ag\u56fd";   // text whose line box sets lineHeight and base
};

struct BakedGlyph {
    char32_t cp;
    int x, y, width, height;   // in the page
    int xOffset, yOffset;      // from the pen, y down from the line's top
    int xAdvance;
};

struct BakedFont {
    std::string fntText;
    Picture page;
    std::vector<BakedGlyph> glyphs;   // sorted by code point
    int lineHeight = 0, base = 0;   // page pixels
};

// pageFileName is the page image's name as the .fnt refers to it (relative to the .fnt).
BakedFont bakeFont(const FontLook& look, std::vector<char32_t> characters, const std::string& pageFileName);

// The distinct code points of UTF-8 text.
std::vector<char32_t> codePointsOf(const std::string& utf8);
std::string utf8Of(char32_t cp);

} // namespace assetgen
