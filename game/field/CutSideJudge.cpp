#include "game/field/CutSideJudge.h"

int cutSideOf(int kind, const eng::Vec2& ball, const eng::Vec2& drop, int previous) {
    const eng::Vec2& b = ball;
    const eng::Vec2& p = drop;
    bool inside = false;
    bool outside = false;
    switch (kind) {
    case KIND_LOWER_LEFT:
        inside = b.x < p.x && b.y < p.y;
        outside = b.x > p.x || b.y > p.y;
        break;
    case KIND_LOWER_RIGHT:
        inside = b.x > p.x && b.y < p.y;
        outside = b.x < p.x || b.y > p.y;
        break;
    case KIND_UPPER_RIGHT:
        inside = b.x > p.x && b.y > p.y;
        outside = b.x < p.x || b.y < p.y;
        break;
    case KIND_UPPER_LEFT:
        inside = b.x < p.x && b.y > p.y;
        outside = b.x > p.x || b.y < p.y;
        break;
    case KIND_HORIZONTAL:
        inside = b.y < p.y;
        outside = b.y > p.y;
        break;
    case KIND_VERTICAL:
        inside = b.x > p.x;
        outside = b.x < p.x;
        break;
    default:
        return previous;
    }
    // Inside is asked first: a ball strictly inside the corner is never "beyond an arm".
    if (inside) return SIDE_INSIDE;
    if (outside) return SIDE_OUTSIDE;
    return SIDE_ON_LINE; // on an arm, or on the line
}
