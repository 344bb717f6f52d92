/*
 * Turns a UTF-8 string into textured quads and hands them to the renderer. A change of text, font,
 * alignment or width runs layout(), which decodes the string, looks up glyphs, wraps each
 * paragraph, sets the content size and fills _quads; draw() just transforms and tints what is
 * stored there. Measuring is done in the font's page pixels and divided by its baked scale at the
 * end.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Texture2D.h"

namespace eng {

namespace {

// One warning per font and character, however often a text is set.
void warnMissingGlyph(const std::string& font, char32_t cp) {
    // The set is shared by all labels, hence the mutex. The key joins the font and the decimal
    // code, so U+4E2D in a.fnt becomes "a.fnt#20013", and insert reports true only the first time.
    static std::mutex mutex;
    static std::unordered_set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (told.insert(font + "#" + std::to_string(static_cast<uint32_t>(cp))).second)
        logWarning("Label: the font \"%s\" has no glyph for U+%04X; it is left out", font.c_str(),
                   static_cast<unsigned>(cp));
}

// layout() drops characters without a glyph first, so glyph is not null here and kerning pairs the
// characters that remain.
struct Item {
    char32_t cp;
    const Glyph* glyph;
};

struct Placed {
    const Glyph* glyph;
    float x;  // pen position plus the glyph's offset
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
};

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Lays items[a, b) out on one line from pen 0; the width covers the advances and every
// glyph's picture.
Line layOut(const BitmapFont& font, const std::vector<Item>& items, std::size_t a, std::size_t b) {
    Line line;
    float pen = 0;
    for (std::size_t i = a; i < b; ++i) {
        // No kerning before the first item: a line starts afresh at pen 0, whatever stood before
        // the break.
        if (i > a) pen += font.kerning(items[i - 1].cp, items[i].cp);
        const Glyph* g = items[i].glyph;
        line.glyphs.push_back({g, pen + g->xOffset});
        // A picture may reach past its advance: with pen 10, offset 2, picture width 9 and advance
        // 8 it ends at 21, while the pen stops at 18.
        line.width = std::max(line.width, pen + g->xOffset + g->rect.size.width);
        pen += g->xAdvance;
    }
    line.width = std::max(line.width, pen);
    return line;
}

// Greedy wrapping: as much as fits, broken at the last space that fits, else between
// characters; the spaces at a break are dropped.
void wrap(const BitmapFont& font, const std::vector<Item>& items, float maxWidth, std::vector<Line>& out) {
    // An empty paragraph still yields one empty line, which is how a blank line in the text keeps
    // its height.
    if (maxWidth <= 0 || items.empty()) {
        out.push_back(layOut(font, items, 0, items.size()));
        return;
    }
    std::size_t start = 0;
    while (start < items.size()) {
        // One item is taken even when it is wider than maxWidth, so the loop moves forward.
        std::size_t end = start + 1;
        while (end < items.size() && layOut(font, items, start, end + 1).width <= maxWidth) ++end;
        std::size_t next = end;
        if (end < items.size()) {
            // The search starts at the first item that did not fit: if that is a space, the whole
            // fitting run stays. With advances of 10, no kerning and maxWidth 35, "ab cd" fits up
            // to "ab ", the break goes back to the space, and the lines are "ab" and "cd".
            for (std::size_t s = end; s > start; --s) {
                if (isSpace(items[s].cp)) {
                    end = s;
                    next = s;
                    break;
                }
            }
        }
        std::size_t last = end;
        while (last > start + 1 && isSpace(items[last - 1].cp)) --last;
        out.push_back(layOut(font, items, start, last));
        while (next < items.size() && isSpace(items[next].cp)) ++next;
        start = next;
    }
}

} // namespace

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth) {
    auto* l = new Label();
    if (l->initWithBMFont(fntFile, text, alignment, maxLineWidth)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

Label::Label() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }
Label::~Label() = default;

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                           float maxLineWidth) {
    BitmapFont* font = BitmapFont::getOrLoad(fntFile);
    if (!font) return false;  // the font loader has said why
    _font = font;
    _fontFile = fntFile;
    _text = text;
    _alignment = alignment;
    _maxLineWidth = std::max(0.0f, maxLineWidth);
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    layout();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    BitmapFont* font = BitmapFont::getOrLoad(fntFile);
    if (!font) return false;
    // Swapped only after a successful load. layout() must follow at once, because the old quads
    // point at pages of the font being let go.
    _font = font;
    _fontFile = fntFile;
    layout();
    return true;
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    layout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    layout();
}

void Label::layout() {
    _quads.clear();
    _lineCount = 0;
    if (!_font) return;
    // Lines are laid out in page pixels and brought to points at the end: a font baked at
    // scale k has k pixels to the point, and keeps the size it would have at scale 1.
    const float k = _font->bakedScale();
    std::vector<Line> lines;
    std::vector<Item> items;
    const std::u32string text = utf8ToUtf32(_text);
    // One step past the end, so that the last paragraph is wrapped like those ended by "\n".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            // An empty text gives no lines at all, but "a\n" gives two, the second one empty.
            if (!(i == text.size() && items.empty() && lines.empty() && text.empty())) wrap(*_font, items, _maxLineWidth * k, lines);
            items.clear();
            continue;
        }
        if (text[i] == U'\r') continue;
        const Glyph* g = _font->glyph(text[i]);
        if (!g) {
            warnMissingGlyph(_fontFile, text[i]);
            continue;
        }
        items.push_back({text[i], g});
    }

    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float lineHeight = _font->lineHeight();
    const float height = lineHeight * static_cast<float>(lines.size());
    _lineCount = static_cast<int>(lines.size());
    setContentSize(Size(width / k, height / k));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // Lines are aligned within the widest line, not the maximum width: with widths 100 and 60
        // the shorter one shifts by 20 when centred and by 40 at the right.
        float shift = 0;
        if (_alignment == TextHAlignment::CENTER) shift = (width - l.width) / 2;
        else if (_alignment == TextHAlignment::RIGHT) shift = width - l.width;
        const float top = height - lineHeight * static_cast<float>(i);
        for (const Placed& p : l.glyphs) {
            const Glyph& g = *p.glyph;
            Texture2D* page = _font->page(g.page);
            // A glyph with an empty picture needs no quad; its advance has already moved the pen
            // in layOut().
            if (!page || g.rect.size.width <= 0 || g.rect.size.height <= 0) continue;
            const float y1 = top - g.yOffset;
            _quads.push_back({Rect((shift + p.x) / k, (y1 - g.rect.size.height) / k, g.rect.size.width / k,
                                   g.rect.size.height / k),
                              quadTexCoords(*page, g.rect, false), page});
        }
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& t, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;
    const Color4B c(_color, displayedOpacity);
    for (const GlyphQuad& q : _quads) {
        // The same index picks a corner and its texture coordinates, so this order has to match
        // the one in texCoords.
        const Vec2 corners[4] = {{q.rect.getMinX(), q.rect.getMinY()},
                                 {q.rect.getMaxX(), q.rect.getMinY()},
                                 {q.rect.getMaxX(), q.rect.getMaxY()},
                                 {q.rect.getMinX(), q.rect.getMaxY()}};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i].pos = t.apply(corners[i]);
            quad[i].color = c;
            quad[i].u = q.texCoords.u[i];
            quad[i].v = q.texCoords.v[i];
        }
        renderer.addQuad(q.page, BlendMode::Alpha, quad);
    }
}

} // namespace eng
