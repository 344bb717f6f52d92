/*
 * Turns a mismatch between the renderer's output size and the Director's frame into a Resize
 * command, and leaves applying it to the caller.
 */
#include "desktop/WindowResize.h"

#include "engine/core/Director.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace slicefield {

std::optional<ScriptCommand> resizeForNewDrawable(const eng::SdlWindowRenderer& renderer) {
    int pw = 0, ph = 0;
    renderer.outputSize(pw, ph);
    const eng::Size frame = eng::Director::getInstance()->getFrameSize();
    // Frame sizes are cut to whole pixels before comparing.
    if (pw <= 0 || ph <= 0 || (pw == static_cast<int>(frame.width) && ph == static_cast<int>(frame.height)))
        return std::nullopt;
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Resize;
    c.width = pw;
    c.height = ph;
    return c;
}

} // namespace slicefield
