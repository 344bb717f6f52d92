#pragma once
// Places rectangles in an atlas page: a skyline packer (each rectangle goes where its top edge
// ends lowest), tried on power-of-two pages from small to the largest allowed, so an atlas is
// as small as its frames allow. Deterministic: the same sizes in the same order give the same
// places.
#include <optional>
#include <vector>

namespace assetgen {

struct PackInput {
    int width, height;
};

struct PackedRect {
    int x, y, width, height;
};

struct PackResult {
    int pageWidth = 0, pageHeight = 0;
    std::vector<PackedRect> rects;   // in input order
};

// padding: transparent pixels kept between neighbours (and from the page edge) so linear
// filtering never bleeds one frame into the next. Nothing when the inputs do not fit maxSide.
std::optional<PackResult> packAtlas(const std::vector<PackInput>& inputs, int padding, int maxSide);

} // namespace assetgen
