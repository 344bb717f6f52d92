#pragma once
// On which side of a pending cut a ball lies: the rule every mode's direction judge applies,
// each frame from the drop until the cut is done.
#include "engine/base/Geometry.h"
#include "game/field/CutKinds.h"

// The side of `ball` for a cut of `kind` dropped at `drop`. A kind the slicer can never carry
// leaves the side as it was (`previous`).
int cutSideOf(int kind, const eng::Vec2& ball, const eng::Vec2& drop, int previous);
