// The entry SDL's Android glue runs: SDLActivity loads the library and calls SDL_main on the
// thread it makes for the game. The desktop program and the page have mains of their own.
#include <string>
#include <vector>

#include "android/sdl/LibraryEntry.h"
#include "android/sdl/LibraryLoop.h"
#include "desktop/CommandLine.h"
#include "engine/base/Log.h"

namespace {
SlicefieldLoopDriver g_driver{};
} // namespace

extern "C" {

void slicefield_set_loop_driver(const SlicefieldLoopDriver* driver) { g_driver = driver ? *driver : SlicefieldLoopDriver{}; }

int SDL_main(int argc, char* argv[]) {
    // argv[0] is the glue's own name; the host may pass the desktop program's flags after it.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    slicefield::ParseResult parsed = slicefield::parseCommandLine(args);
    if (!parsed.error.empty()) {
        eng::logWarning("library: the host's arguments are ignored: %s", parsed.error.c_str());
        parsed = slicefield::parseCommandLine({});
    }
    return slicefield::runLibraryGame(parsed.options, g_driver);
}

} // extern "C"
