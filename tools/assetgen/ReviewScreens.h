#pragma once
// Mock-ups of the game's main screens, put together from the generated pictures and fonts at
// the positions and scales the screens use (750 x 1334 points, a 16:9 phone). Written only with
// --review: they let a person judge sizes, legibility and colours in context before the game
// itself can show them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/assetgen/BitmapFontBaker.h"
#include "tools/assetgen/Picture.h"

namespace assetgen {

struct ReviewInputs {
    std::function<const Picture*(std::string_view)> picture;   // by table name
    const BakedFont* numbers;
    const BakedFont* text;
};

std::vector<std::pair<std::string, Picture>> reviewScreens(const ReviewInputs& in);

} // namespace assetgen
