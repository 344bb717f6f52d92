#pragma once
// The desktop game in an SDL window: mouse = one touch, Esc / Backspace = the back key, a
// resizable portrait window whose layout follows its size.
#include "desktop/CommandLine.h"

namespace slicefield {

// Returns the process exit status.
int runWindow(const Options& options);

} // namespace slicefield
