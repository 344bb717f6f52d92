#pragma once
// Text-format bitmap fonts (.fnt: info, common, page, chars/char, kernings/kerning lines)
// with their page images, which are looked up next to the .fnt file.
//
// Laying out a line: the pen starts at x = 0 on the line's top; a glyph's picture goes at
// (pen + xOffset, top + yOffset) with y counted downwards, then the pen moves by xAdvance plus
// the kerning of the pair. Lines are lineHeight apart; base is the baseline's distance from
// the line's top.
//
// Every figure of the file is in page pixels. A font baked larger than it is meant to be laid
// out (so that it stays sharp when a screen scales it up) says so with "bakedScale=N" on its
// common line; a label divides every figure by it, so the text keeps the size a font baked at
// scale 1 would give, with N times the pixels.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

struct Glyph {
    Rect rect;           // in the page texture, pixels, origin top-left, y down
    float xOffset = 0, yOffset = 0;  // from the pen position, y down from the line top
    float xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Ref {
public:
    // Cached by full path; null and a logged warning when the file or a page is missing, or
    // the file is not a text-format font.
    static BitmapFont* getOrLoad(const std::string& fntFile);
    static void purgeCache();
    // Parses font text; pages are asset names relative to dir. For tests and tools.
    static BitmapFont* createFromText(const std::string& text, const std::string& dir, const std::string& nameForLog);

    float lineHeight() const { return _lineHeight; }
    // How many page pixels make one point of text: 1 unless the common line declares more.
    float bakedScale() const { return _bakedScale; }
    float base() const { return _base; }
    // Null when the code point has no glyph.
    const Glyph* glyph(char32_t codePoint) const;
    // Extra advance (usually negative) between two code points; 0 for most pairs.
    float kerning(char32_t first, char32_t second) const;
    // Null for an index the font does not have.
    Texture2D* page(int index) const;
    int pageCount() const { return static_cast<int>(_pages.size()); }
    std::size_t glyphCount() const { return _glyphs.size(); }
    bool hasGlyph(char32_t cp) const { return glyph(cp) != nullptr; }

private:
    BitmapFont() = default;
    bool parse(const std::string& text, const std::string& dir, const std::string& nameForLog);
    float _lineHeight = 0, _base = 0, _bakedScale = 1;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
    std::vector<RefPtr<Texture2D>> _pages;
};

// UTF-8 to code points; invalid bytes (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, cut-off sequences) become U+FFFD.
std::u32string utf8ToUtf32(const std::string& text);

} // namespace eng
