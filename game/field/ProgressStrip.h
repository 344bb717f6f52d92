#pragma once
// A strip that grows from its left end to show how far a level has come: full length is the
// board's width, and a fraction f of the level's starting area cut away shows as 2·f of it, so
// the strip is full at one half. The play field also uses two bare strips as the growing bars
// of a cut, moving, turning and scaling them itself.
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

class ProgressStrip : public eng::Sprite {
public:
    // Null (and a logged warning) when the strip's picture is missing.
    static ProgressStrip* create();
    ~ProgressStrip() override;
    // 23 points high and no length, its left end on the board's left edge, 0.07·W above the
    // board's top edge.
    bool init() override;

    // Shows the fraction f (animated over 0.2 s). The strip never shrinks within a level: a
    // value not above the one shown only logs.
    void setCurPerent(float f);
    // The length the strip will reach for f, recorded without drawing: where the dots of a cut
    // fly to.
    void setProWidth(float f);
    float getProWidth() const { return _proWidth; }
    // The strip's position moved right by the shown share of the picture's width.
    eng::Vec2 getHeadPosition() const;
    // Empties the strip at once (the length it was heading for is kept).
    void restart();

    std::string describe() const override { return "ProgressStrip"; }

    // The full length, 2·r·W.
    float fullLength() const;

    float _percent = 0;     // the shown value: the largest 2·f since the last restart
    float _frameWidth = 0;  // width of the plain picture
    float _headPercent = 0; // copy of _percent that getHeadPosition reads
    float _proWidth = 0;    // length the strip is heading for
    float _ratio = 0;       // the board's half-width as a share of the visible width

    // Tag of the strip's growing action, so that a restart can stop it.
    static constexpr int kGrowActionTag = 0x5057;
};
