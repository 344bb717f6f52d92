#pragma once
// Little scenes of the game, drawn in the same style as the real thing: a board in a level
// colour, balls, slicers, growing cuts. The mode cards and the how-to-play sheets use them.
#include <cairo.h>

#include "tools/assetgen/Style.h"

namespace assetgen {

// The ground every screen stands on (dark night blue, soft glows, a faint grid), drawn in
// proportion to the picture's size so it looks the same at any size.
void paintGround(cairo_t* cr, int w, int h);

// The game's mark (a board with a corner cut away and the ball), centred, `side` wide: on the
// loading ground and on the page's icons.
void drawEmblem(cairo_t* cr, double cx, double cy, double side);

// A square board of side `side` centred on (cx, cy); with a corner (the lower-left quarter
// below and left of (cutX, cutY), fractions of the side) already cut away when cut is set.
void miniBoard(cairo_t* cr, double cx, double cy, double side, Rgba fill, bool cut, double cutX = 0.45,
               double cutY = 0.55);
void miniBall(cairo_t* cr, double cx, double cy, double r, Rgba color);
// A slicer blade: straight (horizontal) or corner (arms left and down from (cx, cy)).
void miniSlicer(cairo_t* cr, double cx, double cy, double arm, bool corner, Rgba color);
// A cut growing from (cx, cy): two white arms with end dots.
void miniGrowingCut(cairo_t* cr, double cx, double cy, double left, double down);
void miniStopwatch(cairo_t* cr, double cx, double cy, double r, const char* label);
// An arrow from (x0, y0) to (x1, y1), curved by `bend`.
void miniArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, Rgba color, double width);

} // namespace assetgen
