#pragma once
// Every level of a finished game as a stack of tilted, coloured slices: one slice per level,
// the board as it was when that level began, numbered, the latest level on top and fully
// opaque. Long games squeeze the stack so it never grows past 0.435 of the screen's height,
// and their older slices grow fainter.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

class MoreLayers : public eng::Layer {
public:
    using PieceList = std::vector<std::vector<eng::Vec2>>;

    // The vertical distance between slices, as a share of the visible height, for n levels.
    static float sliceStepFor(int n);
    // The fill alpha (0 to 1) of slice i.
    static float sliceAlphaFor(int i);
    // The opacity (0 to 255) of slice i's number in a stack of n.
    static float labelOpacityFor(int i, int n);
    // Palette entry (i - 1) mod 8 colours slice i.
    static eng::Color4F sliceColourFor(int i, float alpha);

    // The points sorted by y, greatest first; points of equal y keep their order.
    static std::vector<eng::Vec2> vecMaxToMin(std::vector<eng::Vec2> points);
    // Orders the pair by x: swaps when the first x is greater.
    static void exchangePoint(eng::Vec2& a, eng::Vec2& b);
    // Swaps when the first x is smaller.
    static void exchangeMaxToMin(eng::Vec2& a, eng::Vec2& b);

    static MoreLayers* create(const PieceList& outlines, const PieceList& extremes);
    using eng::Layer::init;
    bool init(const PieceList& outlines, const PieceList& extremes);

    // Draws slice `level` (1 to n) of the outline in the colour.
    void segDrawBg(const std::vector<eng::Vec2>& outline, const eng::Color4F& colour,
                   const std::vector<eng::Vec2>& extremes, int level);

    std::string describe() const override { return "MoreLayers"; }

    PieceList _outlineList, _extremesList;
    // The sides of the band being drawn; kept from band to band and from slice to slice (a
    // band no rule decides keeps the sides of the band before it).
    float _stripLeft = 0, _stripRight = 0;
    std::vector<eng::Layer*> _sliceLayers;
    // The filled shapes of each slice in its own space, in drawing order.
    std::vector<PieceList> _sliceShapes;
    int _sliceCount = 0;
    float _sliceStep = 0;
    float _sliceAlpha = 0;
    float _labelOpacity = 0;
};
