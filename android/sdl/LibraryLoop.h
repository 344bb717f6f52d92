#pragma once
// The game as the library a phone's host loads runs it: one full-screen SDL window, fingers as
// the touch, the app's lifecycle from SDL's events, the store in the app's own folder. The
// same DesktopApp step and fixed-step clock as the desktop window, so a game played here
// replays headless to the same state.
#include "android/sdl/LibraryEntry.h"
#include "desktop/CommandLine.h"

namespace slicefield {

// The exit status SDL_main answers.
int runLibraryGame(const Options& options, const SlicefieldLoopDriver& driver);

// The store's folder: --data-dir, else SDL's folder for the app's own files (on Android the
// app's internal storage), else the desktop's rule.
std::string libraryDataDir(const Options& options);

} // namespace slicefield
