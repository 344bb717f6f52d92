#pragma once
// How the software renderer draws a batch of flat-colour triangles. SDL's software rasteriser
// fills a triangle span by span, blending every pixel, even an opaque one; a rectangle filled
// as a rectangle costs a memory fill. Flat shapes are mostly upright rectangles (the board's
// strips, colour layers), each made of two triangles that share a diagonal. So the batch is
// planned first:
// - an opaque rectangle is filled as a rectangle, replacing the target;
// - of any rectangle, the parts that a later opaque rectangle of the batch covers are not
//   drawn at all (a translucent backdrop under the board's fill);
// - everything else is drawn as the triangles it came as, in its order. A translucent
//   rectangle cut into pieces keeps its triangles' corner order, so SDL blends each piece
//   exactly as it would have blended the whole.
// The pixels are the ones SDL's triangles give.
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// The whole pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// box minus cover: up to four boxes, appended to out.
void subtractBox(const PixelBox& box, const PixelBox& cover, std::vector<PixelBox>& out);

struct FlatPlan {
    struct Step {
        bool fill = false;          // true: fills[index]; false: `count` indices from `index` as triangles
        std::size_t index = 0, count = 0;
    };
    struct Fill {
        Color4B colour;
        std::vector<PixelBox> boxes;  // drawn replacing the target
    };
    std::vector<Vertex> vertices;  // the batch's own, then the corners of cut pieces
    std::vector<int> indices;
    std::vector<Fill> fills;
    std::vector<Step> steps;
};

// Plans a flat batch whose vertices are on whole pixels (target pixels, y down).
void planFlatBatch(const std::vector<Vertex>& vertices, const std::vector<int>& indices, BlendMode blend, FlatPlan& plan);

} // namespace eng
