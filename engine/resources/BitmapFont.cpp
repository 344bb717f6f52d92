/*
 * Reads text-format .fnt descriptions into glyph, kerning and page tables for label layout, and
 * decodes UTF-8 into the code points those tables are keyed by. getOrLoad resolves a name to a
 * full path, consults the shared cache and on a miss passes the file's text through createFromText
 * to parse. parse splits each line into a tag and values, needs the common line before page and
 * char lines, then loads the page textures and drops glyphs that do not fit on them. Afterwards
 * glyph, kerning and page are plain lookups that report a miss as null or 0.
 */
#include "engine/resources/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

// Keyed by full path. A null value marks a font that failed to load, which differs from having no
// entry.
std::unordered_map<std::string, RefPtr<BitmapFont>>& fontCache() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> cache;
    return cache;
}

// One line of a .fnt file: a tag and key=value pairs; values may be quoted and hold spaces.
struct FntLine {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    bool has(const char* key) const { return values.count(key) != 0; }
    // A missing key and an empty value look the same here; has() tells them apart. The static
    // empty string keeps the returned reference valid on a miss.
    const std::string& text(const char* key) const {
        static const std::string none;
        auto it = values.find(key);
        return it == values.end() ? none : it->second;
    }
    // Integer value; false when the key is missing or not a number.
    bool number(const char* key, long& out) const {
        // A missing or empty value leaves out untouched, so parse can preset defaults for optional
        // fields. Trailing characters fail the call but still write out: "12px" returns false with
        // out = 12.
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) return false;
        char* end = nullptr;
        out = std::strtol(it->second.c_str(), &end, 10);
        return *end == '\0';
    }
};

// Walks the line once with a single index: 'page id=0 file="a b.png"' gives tag page, id 0 and
// file a b.png. A key without '=' gets an empty value, an unclosed quote runs to the end of the
// line, and a repeated key keeps its last value.
FntLine splitLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // Carriage return counts as space because getline strips only the newline, so files with CRLF
    // endings parse alike.
    auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    for (;;) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        // A stray '=' yields an empty key. It is dropped, but its characters were consumed, so the
        // loop still moves forward.
        if (!key.empty()) out.values[key] = value;
    }
    return out;
}

// The first code point fills the high 32 bits and the second the low, so the pair (65, 86) and the
// pair (86, 65) get different keys.
uint64_t pairKey(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// No distance in a font is larger than the largest image; a bigger number is a damaged file.
constexpr long kMaxDistance = 4096;
// Also catches numbers too long for a long, since strtol clamps those to the type's limits.
bool sane(long v) { return v >= -kMaxDistance && v <= kMaxDistance; }

} // namespace

BitmapFont* BitmapFont::getOrLoad(const std::string& fntFile) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (full.empty()) {
        logWarning("font: cannot find \"%s\"", fntFile.c_str());
        return nullptr;
    }
    // A font that failed is remembered as failed too, so every later label fails at once
    // instead of reading and decoding it again.
    auto& cache = fontCache();
    // Names that resolve to the same path share one entry. A name that resolves to nothing
    // returned earlier and is not remembered, so it is looked up again next time.
    if (auto it = cache.find(full); it != cache.end()) return it->second.get();
    auto text = FileUtils::getInstance().getStringFromFile(full);
    if (!text) logWarning("font: cannot read \"%s\"", full.c_str());
    BitmapFont* font = text ? createFromText(*text, FileUtils::directoryOf(full), fntFile) : nullptr;
    cache[full] = font;
    return font;
}

// Bypasses the cache. dir is put directly in front of relative page names, so it must end with its
// own separator.
BitmapFont* BitmapFont::createFromText(const std::string& text, const std::string& dir, const std::string& nameForLog) {
    auto* font = new BitmapFont();
    if (!font->parse(text, dir, nameForLog)) {
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

// Forgets failures along with loaded fonts, so the next getOrLoad reads the file again.
void BitmapFont::purgeCache() { fontCache().clear(); }

// Damage to a common or page line fails the whole font, while a bad char or kerning line costs
// only that entry. On false the members may be half filled, and createFromText discards the
// object.
bool BitmapFont::parse(const std::string& text, const std::string& dir, const std::string& name) {
    const char* file = name.c_str();
    std::istringstream in(text);
    std::string raw;
    bool sawCommon = false;
    long pageCount = 0;
    std::vector<std::string> pageFiles;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        FntLine line = splitLine(raw);
        if (line.tag == "common") {
            long lh = 0, base = 0;
            // base is optional: missing or not a number, it falls back to the line height below,
            // but a number out of range fails the font.
            if (!line.number("lineHeight", lh) || lh <= 0 || lh > kMaxDistance ||
                (line.number("base", base) && !sane(base))) {
                logWarning("font: \"%s\" line %d: common without a sane lineHeight and base", file, lineNo);
                return false;
            }
            _lineHeight = static_cast<float>(lh);
            _base = line.number("base", base) ? static_cast<float>(base) : _lineHeight;
            if (!line.number("pages", pageCount)) pageCount = 1;
            if (line.has("bakedScale")) {
                long scale = 0;
                if (line.number("bakedScale", scale) && scale >= 1 && scale <= 16) {
                    _bakedScale = static_cast<float>(scale);
                } else {
                    logWarning("font: \"%s\" line %d: bakedScale \"%s\" is not a whole number from 1 to 16; 1 is used",
                               file, lineNo, line.text("bakedScale").c_str());
                }
            }
            // Checked before the count sizes pageFiles, so a damaged number cannot ask for a huge
            // allocation.
            if (pageCount < 1 || pageCount > 64) {
                logWarning("font: \"%s\" line %d: %ld pages", file, lineNo, pageCount);
                return false;
            }
            pageFiles.assign(static_cast<std::size_t>(pageCount), std::string());
            sawCommon = true;
        } else if (line.tag == "page") {
            long id = -1;
            if (!sawCommon || !line.number("id", id) || id < 0 || id >= pageCount || line.text("file").empty()) {
                logWarning("font: \"%s\" line %d: bad page line", file, lineNo);
                return false;
            }
            pageFiles[static_cast<std::size_t>(id)] = line.text("file");
        } else if (line.tag == "char") {
            long id, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
            // The range tests come last because id, x, y, w and h have no value until each
            // number() call has succeeded. Zero width or height passes, as a blank such as a space
            // may have.
            if (!line.number("id", id) || !line.number("x", x) || !line.number("y", y) || !line.number("width", w) ||
                !line.number("height", h) || id < 0 || id > 0x10FFFF || w < 0 || h < 0 || x < 0 || y < 0) {
                logWarning("font: \"%s\" line %d: bad char line, skipped", file, lineNo);
                continue;
            }
            line.number("xoffset", xo);
            line.number("yoffset", yo);
            line.number("xadvance", adv);
            line.number("page", page);
            if (!sane(x) || !sane(y) || !sane(w) || !sane(h) || !sane(xo) || !sane(yo) || !sane(adv)) {
                logWarning("font: \"%s\" line %d: char %ld has a number beyond %ld, skipped", file, lineNo, id, kMaxDistance);
                continue;
            }
            // pageCount is 0 until the common line is read, so a char line placed before it is
            // skipped here.
            if (page < 0 || page >= pageCount) {
                logWarning("font: \"%s\" line %d: char %ld on page %ld of %ld, skipped", file, lineNo, id, page, pageCount);
                continue;
            }
            Glyph g;
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.xOffset = static_cast<float>(xo);
            g.yOffset = static_cast<float>(yo);
            g.xAdvance = static_cast<float>(adv);
            g.page = static_cast<int>(page);
            _glyphs[static_cast<char32_t>(id)] = g;
        } else if (line.tag == "kerning") {
            long first, second, amount;
            if (line.number("first", first) && line.number("second", second) && line.number("amount", amount) &&
                first >= 0 && second >= 0 && first <= 0x10FFFF && second <= 0x10FFFF && sane(amount)) {
                // Zero is not stored because kerning() already answers 0 for an unknown pair.
                if (amount != 0) _kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = static_cast<float>(amount);
            } else {
                logWarning("font: \"%s\" line %d: bad kerning line, skipped", file, lineNo);
            }
        }
        // info, chars and kernings lines carry nothing the layout needs.
    }
    if (!sawCommon) {
        logWarning("font: \"%s\" is not a text-format bitmap font (no common line)", file);
        return false;
    }
    // Each declared page needs a file: pages=2 with only id=0 fails at page 1. Textures are
    // appended in id order, so a glyph's page number indexes _pages directly.
    for (std::size_t i = 0; i < pageFiles.size(); ++i) {
        if (pageFiles[i].empty()) {
            logWarning("font: \"%s\" names no file for page %zu", file, i);
            return false;
        }
        const std::string path = FileUtils::isAbsolutePath(pageFiles[i]) ? pageFiles[i] : dir + pageFiles[i];
        Texture2D* texture = TextureCache::getInstance().addImage(path);
        if (!texture) {
            logWarning("font: page \"%s\" of \"%s\" is missing", pageFiles[i].c_str(), file);
            return false;
        }
        _pages.emplace_back(texture);
    }
    // A glyph must lie on its page, or the label would draw from outside the picture.
    for (auto it = _glyphs.begin(); it != _glyphs.end();) {
        const Texture2D* page = _pages[static_cast<std::size_t>(it->second.page)].get();
        const Rect& r = it->second.rect;
        // Touching the edge is allowed: on a 512-wide page, x=500 with width 12 ends at 512 and
        // stays, while width 13 is dropped.
        if (r.origin.x + r.size.width <= page->getPixelsWide() && r.origin.y + r.size.height <= page->getPixelsHigh()) {
            ++it;
            continue;
        }
        logWarning("font: \"%s\": char %u lies outside its %dx%d page, skipped", file, static_cast<unsigned>(it->first),
                   page->getPixelsWide(), page->getPixelsHigh());
        it = _glyphs.erase(it);
    }
    return true;
}

// The pointer leads into the font's own map, so it must not outlive the font.
const Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    if (_kerning.empty()) return 0;
    auto it = _kerning.find(pairKey(first, second));
    return it == _kerning.end() ? 0 : it->second;
}

Texture2D* BitmapFont::page(int index) const {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<std::size_t>(index)].get();
}

// Never fails: malformed input becomes U+FFFD. Each output element uses up at least one byte, so
// the reserve covers the longest result. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
std::u32string utf8ToUtf32(const std::string& text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra;
        char32_t cp, minimum;
        // The lead byte's high bits give the number of continuation bytes and its low bits start
        // cp. minimum is the smallest code point that needs this length.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; minimum = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; minimum = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; minimum = 0x10000; }
        else {  // a continuation byte with no lead, or a byte no encoding uses
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = 1;
        // j ends above extra only when every continuation byte was present; the end of the text or
        // another kind of byte stops it sooner.
        for (; j <= static_cast<std::size_t>(extra) && i + j < n && (s[i + j] & 0xC0) == 0x80; ++j)
            cp = (cp << 6) | (s[i + j] & 0x3F);
        if (j <= static_cast<std::size_t>(extra)) {
            // Cut short: replace what was read and resume at the byte that broke the sequence.
            out.push_back(kReplacement);
            // For E2 82 41, j stops at 2: one replacement stands for the first two bytes, and 41
            // is then decoded as 'A' instead of being swallowed.
            i += j;
            continue;
        }
        i += j;
        // Rejects overlong forms, values past the Unicode range and surrogates. C0 80 decodes to
        // 0, below its minimum of 0x80, and so becomes one replacement for both bytes.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        out.push_back(cp);
    }
    return out;
}

} // namespace eng
