#pragma once
// How the autoplayer chooses a drop, as a careful player would: it follows each ball ahead in
// time, bouncing off the board's axis-parallel walls (a bounce flips one velocity component),
// and takes the drop whose cut removes the most board while no growing arm comes near a ball.
// The cut itself is computed by the board's own rules, so the piece the plan counts on is the
// piece the game removes.
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/field/VertexPoint.h"

namespace slicefield {

struct PlannedBall {
    eng::Vec2 position, velocity;
    float radius = 0;
};

// Where each ball will be, frame by frame (index 0: now), inside the board outline.
std::vector<std::vector<eng::Vec2>> predictBalls(const VertexList& outline, const std::vector<PlannedBall>& balls,
                                                 int frames);

struct DropChoice {
    eng::Vec2 drop;         // where the slicer must land (already off every corner's row and column)
    int kind = 0;
    float removedArea = 0;  // what the cut takes away
    float clearance = 0;    // the smallest gap between a ball and a growing arm, in points
};

struct PlanRequest {
    VertexList outline;
    std::vector<PlannedBall> balls;
    std::vector<int> kinds;      // the kinds the slicer can have for this drop
    bool quick = false;          // the cut grows at the quick tool's speed
    float neededArea = 0;        // removing this much completes the level; more buys nothing
    int delayFrames = 0;         // frames between now and the drop
    float grid = 12;             // spacing of the drop points tried
    bool majoritySide = false;   // the side most balls are on stays (else ball 0's)
    float caution = 1;           // how much of the prediction's drift to keep clear of (0: none;
                                 // below 0: any drop on the board, safe or not)
};

// The best safe drop, or none when every drop tried lets a ball touch a growing arm.
std::optional<DropChoice> planDrop(const PlanRequest& request);

} // namespace slicefield
