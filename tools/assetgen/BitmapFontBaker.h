#pragma once
// Bakes a text-format bitmap font: every requested character is drawn in white with Pango,
// the glyphs are packed into one page, and the .fnt text says where each one lies and how far
// the pen moves. White glyphs on transparent, so a label's colour tints them.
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
    int lineHeight = 0, base = 0;
};

// pageFileName is the page image's name as the .fnt refers to it (relative to the .fnt).
BakedFont bakeFont(const FontLook& look, std::vector<char32_t> characters, const std::string& pageFileName);

// The distinct code points of UTF-8 text.
std::vector<char32_t> codePointsOf(const std::string& utf8);
std::string utf8Of(char32_t cp);

} // namespace assetgen
