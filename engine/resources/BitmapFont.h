#pragma once
// Text-format bitmap fonts (.fnt: info, common, page, char, kerning lines) with their pages.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

struct Glyph {
    Rect rect;           // in the page texture, pixels
    float xOffset = 0, yOffset = 0;  // from the pen position, y down from the line top
    float xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Ref {
public:
    // Cached by name; null and a logged warning when the file or a page is missing.
    static BitmapFont* getOrLoad(const std::string& fntFile);
    static void purgeCache();

    float lineHeight() const { return _lineHeight; }
    float base() const { return _base; }
    // Null when the code point has no glyph.
    const Glyph* glyph(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;
    Texture2D* page(int index) const;
    bool hasGlyph(char32_t cp) const { return glyph(cp) != nullptr; }

private:
    BitmapFont() = default;
    bool parse(const std::string& text, const std::string& dir);
    float _lineHeight = 0, _base = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
    std::vector<RefPtr<Texture2D>> _pages;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string utf8ToUtf32(const std::string& text);

} // namespace eng
