#pragma once
// Small drawing vocabulary on top of Cairo and Pango: paths for rounded shapes, fills with
// gradients, blurred soft shadows, pressable buttons and centred text.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Style.h"

namespace assetgen {

using PathFn = std::function<void(cairo_t*)>;

void setColor(cairo_t* cr, Rgba c);

// Paths (they only build the path; the caller fills or strokes).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);
struct Point {
    double x, y;
};
// A closed polygon whose corners are rounded by the given radii, one a corner (0 keeps a corner
// sharp). The rounding is a quarter circle, so it suits polygons of right angles.
void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& pts, const std::vector<double>& radii);

void fillPath(cairo_t* cr, const PathFn& path, Rgba c);
// Vertical gradient from top colour (at y0) to bottom colour (at y1).
void fillPathVertical(cairo_t* cr, const PathFn& path, double y0, Rgba top, double y1, Rgba bottom);
void strokePath(cairo_t* cr, const PathFn& path, Rgba c, double width);

// A blurred copy of the path's silhouette, offset by (dx, dy), painted under what follows.
// The blur works on the whole target surface, so it stays inside the picture.
void softShadow(cairo_t* cr, const PathFn& path, double blur, double dx, double dy, Rgba c);

// A pressable button: a soft shadow, a darker lip under the face and a face with a gentle top
// light. Returns the face rectangle's height (the lip is below it).
struct ButtonLook {
    Rgba face = palette::cyan;
    double radius = 24;
    double lip = 8;        // height of the darker edge under the face
    double shadowBlur = 6;
};
void pressableRect(cairo_t* cr, double x, double y, double w, double h, const ButtonLook& look);
void pressableCircle(cairo_t* cr, double cx, double cy, double radius, const ButtonLook& look);

// Text through Pango. size is the font's pixel size; the text is centred on (cx, cy) by its
// ink box, so glyphs sit visually centred. Shrinks the size until the text fits maxWidth.
struct TextLook {
    std::string family = kTextFamily;
    double size = 48;
    bool bold = true;
    Rgba color = palette::white;
    double maxWidth = 0;       // 0: no limit
    double outline = 0;        // a stroke round the glyphs, drawn under the fill
    Rgba outlineColor = palette::ink;
    bool shadow = false;
};
void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextLook& look);
// The ink width and height the text would take at the look's size.
void measureText(cairo_t* cr, const std::string& text, const TextLook& look, double* width, double* height);

// Common icons drawn in a square of side `size` centred on (cx, cy), in colour c.
void iconCoin(cairo_t* cr, double cx, double cy, double radius);
void iconPlay(cairo_t* cr, double cx, double cy, double size, Rgba c);
void iconVideo(cairo_t* cr, double cx, double cy, double size, Rgba c);
void iconSpinArrows(cairo_t* cr, double cx, double cy, double radius, double width, Rgba c);

} // namespace assetgen
