/*
 * Turns a set of characters into one glyph page and the .fnt text that describes it, and converts
 * between UTF-8 and code points. Baking takes two passes over the same layouts: the first measures
 * each glyph and sizes its cell, the second draws into the cells once the packer has placed them.
 * Boxes, cells and packed rectangles share one index, so their order must not change in between.
 * Baseline, stroke and padding feed both passes and the written offsets, so a change to one has to
 * be carried through to the others.
 */
#include "tools/assetgen/BitmapFontBaker.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/AtlasPacker.h"

namespace assetgen {

std::string utf8Of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+56FD becomes E5 9B BD: the top 4 bits, then two groups of 6, each marked with 0x80.
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<char32_t> codePointsOf(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int extra = 0;
        // The lead byte's high bits tell how many bytes follow. Input is expected to be valid
        // UTF-8 that starts on a lead byte.
        if (c < 0x80) { cp = c; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        // Each following byte adds 6 bits: E5 9B BD goes 0x5, 0x15B, 0x56FD. The size test stops a
        // sequence cut off at the end from reading past the string.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        out.push_back(cp);
    }
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

struct GlyphBox {
    char32_t cp;
    int inkX, inkY, inkW, inkH;   // ink box relative to the pen at the line's top, pixels
    int advance;
};

// Both passes get their layouts here, so the glyph drawn matches the glyph measured. The caller
// owns the result and must unref it.
PangoLayout* glyphLayout(cairo_t* cr, const FontLook& look, const std::string& text) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // The layout has to be told that its context changed, or it may keep results from the old font
    // options.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);
    PangoFontDescription* fd = pango_font_description_from_string(look.family.c_str());
    pango_font_description_set_weight(fd, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units rather than points: 40 pixels baked at 2 gives 40 * 2 *
    // 1024 = 81920.
    pango_font_description_set_absolute_size(fd, look.pixelSize * look.bakedScale * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

} // namespace

BakedFont bakeFont(const FontLook& look, std::vector<char32_t> characters, const std::string& pageFileName) {
    // The glyph list is promised in code point order and a repeat would take a second cell, so the
    // list is put in order here whatever the caller passed.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());

    // Measuring needs a context but draws nothing, so a tiny surface will do.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* measure = cairo_create(scratch);

    // One line box for all glyphs, tall enough for Latin and Chinese alike.
    PangoLayout* ref = glyphLayout(measure, look, look.lineReference);
    PangoRectangle refInk, refLogical;
    pango_layout_get_pixel_extents(ref, &refInk, &refLogical);
    const int stroke = static_cast<int>(std::ceil(look.roundStroke * look.bakedScale));
    const double outline = look.outline * look.bakedScale;
    // The line grows by the stroke above and below, so the baseline moves down by one stroke. The
    // outline is left out and does not change line spacing.
    const int base = pango_layout_get_baseline(ref) / PANGO_SCALE + stroke;
    const int lineHeight = refLogical.height + stroke * 2;
    g_object_unref(ref);

    // With roundStroke 1.5, outline 2 and scale 2, stroke is 3, outline 4 and pad 8.
    const int pad = 1 + stroke + static_cast<int>(std::ceil(outline));   // anti-aliasing, stroke and outline
    std::vector<GlyphBox> boxes;
    std::vector<PackInput> cells;
    for (char32_t cp : characters) {
        PangoLayout* layout = glyphLayout(measure, look, utf8Of(cp));
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // A character without a glyph stops the bake, so no placeholder box gets onto the page.
        if (pango_layout_get_unknown_glyphs_count(layout) > 0)
            throw std::runtime_error("no font has a glyph for U+" + std::to_string(static_cast<unsigned>(cp)));
        // Align every glyph on the shared baseline, whatever font Pango picked for it.
        const int shift = base - stroke - pango_layout_get_baseline(layout) / PANGO_SCALE;
        // The face moves right and down by the stroke, and the cell's corner lies pad further out.
        // With ink.x = 2, pad 8 and stroke 3, inkX is -3: the cell starts left of the pen. The
        // advance counts the stroke on both sides but not the outline.
        GlyphBox b{cp, ink.x - pad + stroke, ink.y + shift - pad + stroke, ink.width + pad * 2, ink.height + pad * 2,
                   logical.width + stroke * 2};
        // A blank keeps its advance and takes a 1 x 1 cell at offset 0,0. The drawing loop knows
        // it by these values; a glyph with ink is at least 3 wide because of the padding.
        if (ink.width == 0 || ink.height == 0) b = GlyphBox{cp, 0, 0, 1, 1, logical.width + stroke * 2};
        boxes.push_back(b);
        cells.push_back({b.inkW, b.inkH});
        g_object_unref(layout);
    }

    auto packed = packAtlas(cells, 2, kMaxAtlasSide);
    if (!packed) throw std::runtime_error("glyphs of " + look.face + " do not fit one page");

    BakedFont out;
    out.lineHeight = lineHeight;
    out.base = base;
    out.page = Picture(packed->pageWidth, packed->pageHeight);
    cairo_t* cr = cairo_create(out.page.surface());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GlyphBox& b = boxes[i];
        const PackedRect& r = packed->rects[i];
        if (b.inkW == 1 && b.inkH == 1 && b.inkX == 0 && b.inkY == 0) continue;   // blank (space)
        PangoLayout* layout = glyphLayout(cr, look, utf8Of(b.cp));
        // Must be the same formula as in the measuring pass: it cancels the shift held in inkY,
        // leaving the ink at r.y + pad.
        const int shift = base - stroke - pango_layout_get_baseline(layout) / PANGO_SCALE;
        cairo_save(cr);
        // Keeps strokes from spilling into neighbouring cells.
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        // Put the layout so that its ink lands `pad` pixels inside the cell.
        cairo_move_to(cr, r.x - b.inkX + stroke, r.y - b.inkY + shift + stroke);
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Dark goes first and white covers its inner part. A stroke is centred on the edge, hence
        // the doubling: with the numbers above it is 14 wide and reaches 7 out, the white one
        // reaches 3, and 4 stay dark. Preserving the path lets the next steps reuse it.
        if (outline > 0) {
            cairo_set_source_rgba(cr, kGlyphOutline[0] / 255.0, kGlyphOutline[1] / 255.0, kGlyphOutline[2] / 255.0,
                                  kGlyphOutlineAlpha / 255.0);
            cairo_set_line_width(cr, (look.roundStroke * look.bakedScale + outline) * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        if (look.roundStroke > 0) {
            cairo_set_line_width(cr, look.roundStroke * look.bakedScale * 2);
            cairo_stroke_preserve(cr);
        }
        // Fills the face and clears the path for the next glyph.
        cairo_fill(cr);
        cairo_restore(cr);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    // Finishes pending drawing before the page's pixels are read directly.
    cairo_surface_flush(out.page.surface());
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    char line[256];
    std::string& t = out.fntText;
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=2,2\n",
                  look.face.c_str(), static_cast<int>(std::lround(look.pixelSize * look.bakedScale)), look.bold ? 1 : 0);
    t += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 bakedScale=%d\n",
                  lineHeight, base, packed->pageWidth, packed->pageHeight, look.bakedScale);
    t += line;
    t += "page id=0 file=\"" + pageFileName + "\"\n";
    t += "chars count=" + std::to_string(boxes.size()) + "\n";
    // The text lines and out.glyphs are filled together, so both list the same glyphs in the same
    // order, blanks included.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GlyphBox& b = boxes[i];
        const PackedRect& r = packed->rects[i];
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      static_cast<unsigned>(b.cp), r.x, r.y, r.width, r.height, b.inkX, b.inkY, b.advance);
        t += line;
        out.glyphs.push_back({b.cp, r.x, r.y, r.width, r.height, b.inkX, b.inkY, b.advance});
    }
    t += "kernings count=0\n";
    return out;
}

} // namespace assetgen
