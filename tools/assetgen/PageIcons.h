#pragma once
// The browser page's icons: the emblem on the game's ground, for the tab, the home screen and
// the install prompt. They are not game assets (the game never reads them): the generator
// writes them into their own folder, which the page's build copies into the site.
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Picture.h"

namespace assetgen {

inline constexpr const char* kPageIconFolder = "page-icons";

// (file name, picture) for every icon the page's manifest and head name.
std::vector<std::pair<std::string, Picture>> pageIcons();

} // namespace assetgen
