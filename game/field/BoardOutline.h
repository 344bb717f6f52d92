#pragma once
// The board's shape and the cuts that shrink it, with no drawing and no physics: the play
// scene inherits all of this and adds the nodes around it.
//
// The board is an axis-parallel polygon kept counter-clockwise. A cut is computed into
// _newOutline and only becomes the board when the scene adopts it (after the cut animation),
// so a cut that is lost to the ball never touches the board.
#include <array>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/field/BandRule.h"
#include "game/field/CutKinds.h"
#include "game/field/PieceList.h"
#include "game/field/VertexPoint.h"

class BoardOutline {
public:
    BoardOutline() = default;
    virtual ~BoardOutline() = default;

    // --- board set-up --------------------------------------------------------------------
    // The level-1 square: side 2·ratio·W centred on the visible centre, its corners listed
    // lower-left, lower-right, upper-right, upper-left. Empties both outlines, stores the
    // corners in _boardCorners and the outline, and finds the extremes.
    void setUpBoardOutline(const eng::Size& visibleSize, const eng::Vec2& visibleOrigin, float ratio);
    // What the set-up records once the board is drawn: the starting area, the first entry
    // of the piece lists and the level rectangle (the first four corners).
    void recordBoardStart();

    // --- ordering helpers ------------------------------------------------------------------
    // Swaps the two points when the first has the greater x.
    static void exchangePoint(eng::Vec2& a, eng::Vec2& b);
    // Swaps the two points when the first has the smaller x.
    static void exchangeMaxToMin(eng::Vec2& a, eng::Vec2& b);
    // The corners sorted by y, greatest first; corners of equal y keep their order.
    static VertexList vecMaxToMin(VertexList v);

    // --- reading the board -------------------------------------------------------------------
    // Recomputes the bounding box and the four extreme points from _outline. Where several
    // corners lie on an extreme line the point is a running halving in list order: two give
    // the edge's midpoint, a third is averaged with that midpoint.
    void settingEdgeCenter();
    // The point-in-board test for axis-parallel boards, read from the last settingEdgeCenter.
    // The bounding box and a point on the line through a notch corner count as outside; an
    // empty outline holds every point.
    bool rectContainPoint(const eng::Vec2& p) const;
    // The board's area, strip by strip (leaves the last strip's sides in _stripLeft/Right).
    float getArea();
    // The dot grid for the current board (the band rule runs on _stripLeft/_stripRight).
    std::vector<eng::Vec2> dotGridPositions();
    // Where a ball put back on the board starts: 20 points above the bottom point, unless
    // that lies off the board (a piece whose lowest part is a sliver narrower than the lift,
    // or a notch under it); then the centre of the board's largest strip, which always is on it.
    eng::Vec2 ballReturnPoint() const;
    // With the ball's radius (its wall's border included): the same point, unless the board
    // there is narrower than the ball (a column left by the cuts, which a level's zoom does not
    // widen): its walls cannot hold it there and it is pushed out through one of them. Then the
    // largest strip's centre if the ball fits there, else the roomiest point of the board.
    eng::Vec2 ballReturnPoint(float radius) const;
    // The centre of the board's largest strip (fallback when the board has no strip).
    eng::Vec2 largestStripCentre(const eng::Vec2& fallback) const;
    // Whether a ball of this radius fits on the board at p: p is on it, and the board is at
    // least the ball's width across p both ways.
    bool ballFitsAt(const eng::Vec2& p, float radius) const;
    // The distances from p to the nearest outline edge to its left, right, below and above
    // (an axis with no edge on a side leaves that side at the largest float).
    struct AxisRoom {
        float left, right, down, up;
    };
    AxisRoom axisRoomAt(const eng::Vec2& p) const;
    // The extreme points as the band rule reads them.
    BandExtremes bandExtremes() const { return {_rightPoint, _topPoint, _leftPoint}; }

    // --- changing the board --------------------------------------------------------------------
    // A drop point the cut rules can work with: while its x equals the x of a corner (to a
    // thousandth of a point) it moves 0.01 point right, while its y equals the y of a corner
    // it moves 0.01 point up. A cut from a corner's row or column would build duplicate
    // corners, slanted edges and levels of more than two corners.
    // The caller tests the result with rectContainPoint again: a drop pushed off the board
    // goes home like any other drop outside it.
    eng::Vec2 settleDropPoint(eng::Vec2 p) const;
    // Computes the cut of `kind` dropped at `P` with the piece on _cutSide kept, into
    // _newOutline, _cutPointA and _cutPointB. Leaves _outline alone. With SIDE_ON_LINE
    // nothing changes at all. (The play scene adds the slicer form, which forwards the
    // slicer's position and kind here.)
    void addWorldPoint(const eng::Vec2& P, int kind);
    // Carries every corner through `toWorld` in place (the zoom layer's conversion to world
    // space at a level change). Without a conversion nothing happens.
    void layerToWorldPoint(const std::function<eng::Vec2(const eng::Vec2&)>& toWorld);
    // Appends the outline to _outlineList and [bottom, right, top, left] to _extremesList.
    void saveMoreLayersPoint();
    // Level start: extremes, the level rectangle from them, and the starting area.
    void restartInit();

    // --- state (the play scene and its modes read and write these directly) ------------------
    VertexList _outline;    // the board
    VertexList _newOutline; // the last cut's result, until the scene adopts it
    std::array<eng::Vec2, 4> _boardCorners{}; // the level-1 square; cut walls run to it
    std::array<eng::Vec2, 4> _levelRect{};    // the board's box at the start of the level
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
    eng::Vec2 _bottomPoint, _rightPoint, _topPoint, _leftPoint;
    float _stripLeft = 3000, _stripRight = 0; // running sides of the strip walk
    PieceList _outlineList;   // the outline each level started with
    PieceList _extremesList;  // its bottom, right, top and left points
    int _cutSide = SIDE_OUTSIDE;
    eng::Vec2 _cutPointA, _cutPointB; // where the cut meets the board
    float _levelStartArea = 0;
};
