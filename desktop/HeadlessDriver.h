#pragma once
// Runs the game with no window on a virtual clock of exactly 1/60 s per frame: the script's
// input at its frames, screenshots into an offscreen software surface, dumps as JSON.
#include <string>

#include "desktop/CommandLine.h"

namespace slicefield {

// Returns the process exit status: 0, or 2 for a bad script or an unwritable output.
int runHeadless(const Options& options);

} // namespace slicefield
