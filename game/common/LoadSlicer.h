#pragma once
// The selected slicer's picture: a strip of four square images in its own file, registered as
// one sprite frame so the slicer tool can show it by name.

namespace Common {

// Loads "slicer_<index>.png" and registers (replacing) the frame "slicer<index>" as the
// rectangle (0, 0, 4 × size, size) of it. A missing picture leaves the frame unregistered
// (logged); the slicer then simply lacks its picture.
void loadSlicer(int size, int index);

} // namespace Common
