#pragma once
// A window that changed size (resized on a desktop, a phone turned or split): the Resize line
// that hands the game its new frame, so that the layout follows it.
#include <optional>

#include "desktop/Script.h"

namespace eng {
class SdlWindowRenderer;
}

namespace slicefield {

// Nothing when the drawable's size is empty or still the frame the game has.
std::optional<ScriptCommand> resizeForNewDrawable(const eng::SdlWindowRenderer& renderer);

} // namespace slicefield
