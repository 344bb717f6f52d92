/*
 * Moves one strip side by exact float comparison, as sides are copied corner coordinates.
 */
#include "game/field/StripWalk.h"

void moveStripSide(float& left, float& right, float u, float v) {
    if (left == u) left = v;
    else if (left == v) left = u;
    else if (right == u) right = v;
    else if (right == v) right = u;
}
