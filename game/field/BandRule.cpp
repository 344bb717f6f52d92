#include "game/field/BandRule.h"

bool applyBandRule(int k, const BandCorners& band, const BandExtremes& ext, float& left, float& right) {
    const eng::Vec2& P = band.P;
    const eng::Vec2& Q = band.Q;
    const eng::Vec2& U = band.U;
    const eng::Vec2& V = band.V;
    const eng::Vec2& R = ext.right;
    const eng::Vec2& T = ext.top;
    const eng::Vec2& L = ext.left;
    const bool first = k == 0;

    // The left sides line up: the band hangs from the upper level.
    if (P.x == U.x) {
        if (first) { left = P.x; right = Q.x; }
        else if (P.y > L.y && L.y > U.y) left = P.x;
        else right = Q.x;
        return true;
    }
    // The right sides line up.
    if (Q.x == V.x) {
        if (first) { left = P.x; right = Q.x; }
        else if (P.y > R.y && R.y > U.y) right = Q.x;
        else left = P.x;
        return true;
    }
    // The lower level starts right under the upper one's end.
    if (Q.x == U.x) {
        if (first) { left = P.x; right = Q.x; }
        else if (V.y > R.y && V.x > T.x && P.x == right) right = Q.x;
        else left = Q.x;
        return true;
    }
    // The lower level ends right under the upper one's start.
    if (P.x == V.x) {
        if (first) { left = V.x; right = Q.x; }
        else if (T.x > P.x && Q.y > L.y && Q.x == left) left = P.x;
        else right = P.x;
        return true;
    }
    // The lower level lies further right at both ends.
    if (Q.x < V.x && U.x > P.x) {
        if (U.y > R.y && P.y > L.y) { left = P.x; right = U.x; }
        else if (P.y > L.y) { left = P.x; right = V.x; }
        else if (U.y > R.y) { left = Q.x; right = U.x; }
        else { left = Q.x; right = V.x; }
        return true;
    }
    // The lower level lies further left on both ends.
    if (P.x > U.x && Q.x > V.x) {
        left = V.y > L.y ? V.x : U.x;
        right = P.y > R.y ? Q.x : P.x;
        return true;
    }
    return false;
}
