#pragma once
// Sprite frames by name: from texture-packer frame lists and from rectangles of textures.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"

namespace eng {

class Texture2D;
struct PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a texture-packer plist (formats 0 to 3; format 2 is "frame", "offset", "rotated",
    // "sourceColorRect", "sourceSize"). Its texture is the metadata's textureFileName, next to
    // the plist, or the plist's own name with ".png". Returns false and logs a warning when
    // the file, its texture or its frames dictionary is missing; a single bad frame is skipped
    // with a warning and the others still load. Frames replace frames of the same name.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Registers (or replaces) a frame by name; a null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and a logged warning when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    std::vector<std::string> frameNames() const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

private:
    bool addFramesFromPlist(const PlistValue& root, Texture2D* texture, const std::string& plistName);
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace eng
