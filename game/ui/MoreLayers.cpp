/*
 * Builds the stack one slice at a time: init() works out the spacing, fill alpha and number
 * opacity for a level, and segDrawBg() adds a skewed layer with the number and the filled shape. A
 * four-point outline is filled as it is; a longer one is sorted by height and cut into horizontal
 * bands, whose sides come from the band rule. The band sides carry over between calls, so slices
 * have to be drawn in level order. _sliceLayers and _sliceShapes grow together, one entry per
 * slice.
 */
#include "game/ui/MoreLayers.h"

#include <algorithm>
#include <string>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "game/field/BandRule.h"
#include "game/ui/ScreenKit.h"

namespace {

// The slices' own palette: paler and warmer than the play field's level colours.
constexpr float kSlicePalette[8][3] = {
    {0.933f, 0.796f, 0.31f}, {0.055f, 0.894f, 0.996f}, {0.933f, 0.31f, 0.867f}, {0.337f, 0.31f, 0.933f},
    {0.933f, 0.573f, 0.31f}, {0.573f, 0.31f, 0.933f},  {0.933f, 0.31f, 0.31f},  {0.31f, 0.933f, 0.329f},
};
constexpr float kBaseAlpha = 0.5882353f;  // 150 / 255
const eng::Color4F kNoBorder(0, 0, 0, 0);

} // namespace

// Nine levels have eight gaps of 0.045, 0.36 in all; twenty have gaps of 0.02175. Zero levels take
// the fixed step, so nothing is divided by zero.
float MoreLayers::sliceStepFor(int n) { return n < 10 ? 0.045f : 0.435f / static_cast<float>(n); }

// The fill fades by 0.01 per level from level 11 on and reaches the floor of 0.3 at level 39.
float MoreLayers::sliceAlphaFor(int i) {
    if (i <= 10) return kBaseAlpha;
    return std::max(0.3f, kBaseAlpha - static_cast<float>(i - 10) * 0.01f);
}

// The top number gets 255, the one below it 240, and so on down to 105 at ten below; anything
// lower stays at 100.
float MoreLayers::labelOpacityFor(int i, int n) { return std::max(100.0f, static_cast<float>(i - n) * 15 + 255); }

eng::Color4F MoreLayers::sliceColourFor(int i, float alpha) {
    // The second modulo keeps the index in 0 to 7 when i is below 1: i = 0 gives -1, then 7. Level
    // 9 starts the palette again at 0.
    const float* c = kSlicePalette[((i - 1) % 8 + 8) % 8];
    return eng::Color4F(c[0], c[1], c[2], alpha);
}

std::vector<eng::Vec2> MoreLayers::vecMaxToMin(std::vector<eng::Vec2> points) {
    std::stable_sort(points.begin(), points.end(), [](const eng::Vec2& a, const eng::Vec2& b) { return a.y > b.y; });
    return points;
}

void MoreLayers::exchangePoint(eng::Vec2& a, eng::Vec2& b) {
    if (a.x > b.x) std::swap(a, b);
}

void MoreLayers::exchangeMaxToMin(eng::Vec2& a, eng::Vec2& b) {
    if (a.x < b.x) std::swap(a, b);
}

MoreLayers* MoreLayers::create(const PieceList& outlines, const PieceList& extremes) {
    return eng::createRef<MoreLayers>(outlines, extremes);
}

bool MoreLayers::init(const PieceList& outlines, const PieceList& extremes) {
    if (!Layer::init()) return false;
    setContentSize(ui::visibleArea().size);
    _outlineList = outlines;
    _extremesList = extremes;
    _sliceCount = static_cast<int>(_outlineList.size());
    _sliceStep = sliceStepFor(_sliceCount);
    for (int i = 1; i <= _sliceCount; ++i) {
        _sliceAlpha = sliceAlphaFor(i);
        _labelOpacity = labelOpacityFor(i, _sliceCount);
        const std::size_t k = static_cast<std::size_t>(i - 1);
        static const std::vector<eng::Vec2> kNoExtremes;
        // A level without extremes gets an empty list: a four-point outline is still filled, while
        // a longer one shows just its number.
        segDrawBg(_outlineList[k], sliceColourFor(i, _sliceAlpha), k < _extremesList.size() ? _extremesList[k] : kNoExtremes, i);
    }
    return true;
}

void MoreLayers::segDrawBg(const std::vector<eng::Vec2>& outline, const eng::Color4F& colour,
                           const std::vector<eng::Vec2>& extremes, int level) {
    const ui::VisibleArea visible = ui::visibleArea();
    // Outline and extremes are both moved into the visible area's space, so the band rule compares
    // like with like.
    std::vector<eng::Vec2> points = outline;
    for (eng::Vec2& p : points) p = p - visible.origin;
    std::vector<eng::Vec2> ext = extremes;
    for (eng::Vec2& p : ext) p = p - visible.origin;

    eng::Layer* slice = eng::Layer::create();
    slice->setIgnoreAnchorPointForPosition(false);
    slice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The latest level sits at 0.55 of the height and earlier ones below it: with five levels,
    // level 1 is at 0.55 - 4 * 0.045 = 0.37.
    slice->setPosition(visible.size.width * 0.5f,
                       visible.size.height * (0.55f - static_cast<float>(_sliceCount - level) * _sliceStep));
    slice->setContentSize(visible.size);
    slice->setScale(0.38f, 0.28f);
    slice->setSkewX(45);
    slice->setSkewY(-25);
    addChild(slice);
    _sliceLayers.push_back(slice);
    _sliceShapes.emplace_back();
    // The entry is added before the early returns, so a slice with no shape still has one. The
    // reference holds as long as nothing below adds to _sliceShapes.
    PieceList& shapes = _sliceShapes.back();

    eng::DrawNode* draw = eng::DrawNode::create(2);
    slice->addChild(draw);

    if (eng::Label* number = ui::makeLabel(ui::kNumberFont, std::to_string(level))) {
        const float h = number->getContentSize().height;
        if (h > 0) number->setScale(visible.size.height * 0.3f / h);
        number->setPosition(visible.size.width * 0.5f, visible.size.height * 0.5f);
        number->setOpacity(static_cast<uint8_t>(static_cast<int>(_labelOpacity)));
        slice->addChild(number);
    }

    if (points.size() == 4) {
        draw->drawPolygon(points, colour, 0, kNoBorder);
        shapes.push_back(points);
        return;
    }
    if (points.size() < 4 || ext.size() < 4) return;  // not a board outline: nothing to draw

    const std::vector<eng::Vec2> s = vecMaxToMin(points);
    const BandExtremes bandExtremes{ext[1], ext[2], ext[3]};
    // Two sorted points make one level line, and bands lie between neighbouring lines: 12 points
    // give six lines and five bands. A leftover odd point is ignored.
    const int m = static_cast<int>(s.size() / 2);
    for (int k = 0; k <= m - 2; ++k) {
        BandCorners band{s[2 * k], s[2 * k + 1], s[2 * k + 2], s[2 * k + 3]};
        // The sort looks at y alone, so each pair still has to be put in left-to-right order
        // before the rule sees it.
        exchangePoint(band.P, band.Q);
        exchangePoint(band.U, band.V);
        applyBandRule(k, band, bandExtremes, _stripLeft, _stripRight);
        const std::vector<eng::Vec2> rect = {eng::Vec2(_stripLeft, band.V.y), eng::Vec2(_stripRight, band.V.y),
                                             eng::Vec2(_stripRight, band.P.y), eng::Vec2(_stripLeft, band.P.y)};
        draw->drawPolygon(rect, colour, 0, kNoBorder);
        shapes.push_back(rect);
    }
}
