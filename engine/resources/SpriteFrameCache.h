#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"

namespace eng {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a texture-packer plist (format 2 or 3: frame, offset, rotated, sourceSize); its
    // texture is the metadata's textureFileName, or the plist's name with ".png". Returns false
    // and logs a warning when the file or its texture is missing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Registers (or replaces) a frame by name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and a logged warning when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    std::vector<std::string> frameNames() const;
    void removeAll();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace eng
