#pragma once
// The slicer the player drags onto the board. It shows one cell of the selected slicer's
// picture, knows its cut kind, and may carry a spin indicator: while spinning is allowed, a
// tap turns it a quarter clockwise and so changes its kind. The modes own the touches; this
// owns the tool's state and look.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/field/CutKinds.h"

class CuttingSprite : public eng::Layer {
public:
    static CuttingSprite* create(CUTTYPE type);
    bool init(CUTTYPE type);

    // Makes the slicer picture and picks a kind of the family.
    void settingSkin(CUTTYPE type);
    // Allows or forbids spinning; the indicator turns (a quarter per second) while allowed.
    void openSpin(bool on);
    // A tap: a quarter turn clockwise and the kind that matches it. Ignored while a turn is
    // still under way.
    void clickSpin();
    // Re-arms the slicer at p for the next cut: a new random kind of either family and a new
    // chance to spin.
    void cuttingType(const eng::Vec2& p);
    // Shows the slicer again at p, fully opaque, its kind unchanged.
    void justCuttingType(const eng::Vec2& p);
    // Shows the plain corner picture (the argument is not used).
    void setSliceSkin(int unused);

    // The layer's rotation for a kind: corner kinds (4 - kind) · 90, straight kinds
    // (kind - 4) · 90.
    static float rotationForKind(int kind);
    // The x of the picture cell shown for a family and spin state (plain cells in Just-three).
    static float cellXFor(bool straightFamily, bool canSpin);
    // The kind a quarter turn clockwise gives.
    static int kindAfterQuarterTurn(int kind);

    std::string describe() const override { return "CuttingSprite"; }

    eng::Sprite* _spinSprite = nullptr;   // the rotation indicator
    bool _canSpin = false;
    int _cutKind = KIND_LOWER_LEFT;
    eng::Sprite* _slicerSprite = nullptr; // the slicer picture
    bool _quickCut = false;               // the next cut is animated fast and green
    eng::Color3B _normalColor;
    eng::Color3B _quickColor;
    int _slicerId = 0;

    // Side of one picture cell; the picture holds four side by side.
    static constexpr float kCellSide = 180.0f;

private:
    // Shows the cell for the current kind and spin state, and turns the layer to the kind.
    void showKind();
};
