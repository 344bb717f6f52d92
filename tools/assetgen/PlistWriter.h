#pragma once
// Writes a sprite-frame list in the texture-packer XML plist, format 2.
#include <string>
#include <vector>

namespace assetgen {

struct PlistFrame {
    std::string name;
    int x, y, width, height;   // where the frame lies in the texture, pixels, y down
};

// Frames are untrimmed and never rotated: offset {0,0}, sourceColorRect the whole frame.
std::string plistText(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int textureWidth,
                      int textureHeight);

bool writeTextFile(const std::string& path, const std::string& text);

} // namespace assetgen
