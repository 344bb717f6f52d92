#pragma once
// One picture that shows every frame, image and font page with its name and size, for review
// by eye.
#include <string>
#include <vector>

#include "tools/assetgen/Picture.h"

namespace assetgen {

struct SheetEntry {
    std::string name;
    const Picture* picture;
};

Picture contactSheet(const std::vector<SheetEntry>& entries);

} // namespace assetgen
