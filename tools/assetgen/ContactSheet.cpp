/*
 * Lays pictures out in a grid, row by row in the order given, each over a checkerboard with its
 * name and pixel size below. The sheet's height follows from the number of entries, and the
 * pictures are only borrowed, so they must stay alive during the call.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {
constexpr int kColumns = 12;
// A cell leaves 10 pixels either side of the thumbnail and 62 below it for the two captions.
constexpr int kCellW = 220, kCellH = 262, kThumb = 200, kMargin = 20;
} // namespace

Picture contactSheet(const std::vector<SheetEntry>& entries) {
    // Rounds up: 13 entries give 24 / 12 = 2 rows. No entries give 0 rows and a sheet of margins
    // only.
    const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    const int width = kMargin * 2 + kColumns * kCellW;
    const int height = kMargin * 2 + rows * kCellH;
    return Picture::render(width, height, [&](cairo_t* cr, int w, int h) {
        setColor(cr, rgb(24, 24, 30));
        cairo_paint(cr);
        (void)w;
        (void)h;
        for (size_t i = 0; i < entries.size(); ++i) {
            const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
            const double x = kMargin + col * kCellW + (kCellW - kThumb) / 2.0, y = kMargin + row * kCellH;
            // A dim checkerboard shows where a picture is transparent.
            for (int cy = 0; cy < kThumb; cy += 20)
                for (int cx = 0; cx < kThumb; cx += 20) {
                    setColor(cr, ((cx + cy) / 20) % 2 ? rgb(52, 52, 62) : rgb(40, 40, 48));
                    cairo_rectangle(cr, x + cx, y + cy, 20, 20);
                    cairo_fill(cr);
                }
            const Picture& p = *entries[i].picture;
            // Small pictures are shown at up to twice their size, big ones shrunk to fit.
            const double scale = std::min({2.0, double(kThumb) / p.width(), double(kThumb) / p.height()});
            // A 50 x 40 picture gets scale 2 and shows as 100 x 80; a 400 x 100 one gets 0.5 and
            // shows as 200 x 50.
            const double dw = p.width() * scale, dh = p.height() * scale;
            // The restore below undoes the scale, so captions keep their size.
            cairo_save(cr);
            cairo_translate(cr, x + (kThumb - dw) / 2, y + (kThumb - dh) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, p.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            TextLook name;
            name.size = 15;
            name.bold = true;
            name.maxWidth = kCellW - 8;
            drawTextCentred(cr, entries[i].name, x + kThumb / 2.0, y + kThumb + 18, name);
            char size[32];
            std::snprintf(size, sizeof size, "%d x %d", p.width(), p.height());
            TextLook dims = name;
            dims.bold = false;
            dims.size = 13;
            dims.color = rgb(170, 170, 190);
            drawTextCentred(cr, size, x + kThumb / 2.0, y + kThumb + 40, dims);
        }
    });
}

} // namespace assetgen
