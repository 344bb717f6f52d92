/*
 * Loads frame lists and keeps their frames by name. loadPlist reads and parses the file, the
 * texture comes from the caller or from TextureCache, and addFramesFromPlist turns the entries
 * into SpriteFrames. An entry passes through three stages: reading its fields in the layout of its
 * format, checking its sizes, and checking that it lies inside the texture. An entry that fails a
 * stage is logged and skipped while the rest go on. The lookups, additions and removals all work
 * on the same _frames map.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/Plist.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

// The common result of both readers, so that the checks and SpriteFrame::create need not know
// which format the entry had. A rotated rect keeps its upright size here.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// A value of another kind counts as absent, so the caller's fallback applies to it too.
std::optional<std::string> stringOf(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    if (!v || v->kind != PlistValue::Kind::String) return std::nullopt;
    return v->text;
}

// Accepts real numbers as well as integers. A number written in a <string> element is not
// converted and counts as absent.
std::optional<float> numberOf(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    if (!v) return std::nullopt;
    if (v->kind == PlistValue::Kind::Integer || v->kind == PlistValue::Kind::Real) return static_cast<float>(v->number);
    return std::nullopt;
}

bool boolOf(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    return v && v->kind == PlistValue::Kind::Bool && v->boolean;
}

// Formats 0 and 1: separate numbers.
std::optional<FrameFields> readNumericFrame(const PlistValue& d) {
    auto x = numberOf(d, "x"), y = numberOf(d, "y"), w = numberOf(d, "width"), h = numberOf(d, "height");
    // Position and size are required, while the offset and original size below have fallbacks. A
    // zero width is let through here and refused later by fitsTexture.
    if (!x || !y || !w || !h) return std::nullopt;
    FrameFields f;
    f.rect = Rect(*x, *y, *w, *h);
    f.offset = Vec2(numberOf(d, "offsetX").value_or(0), numberOf(d, "offsetY").value_or(0));
    // The sign is dropped, so an original width of -64 becomes 64. Without the key, the size of
    // the rect is used, which means an untrimmed frame.
    f.originalSize = Size(std::fabs(numberOf(d, "originalWidth").value_or(*w)),
                          std::fabs(numberOf(d, "originalHeight").value_or(*h)));
    return f;
}

// Format 2 ("frame", "offset", "rotated", "sourceSize") and format 3 ("textureRect",
// "spriteOffset", "textureRotated", "spriteSourceSize").
std::optional<FrameFields> readBraceFrame(const PlistValue& d, int format) {
    // The two formats differ here in key names alone; the brace strings are read the same way.
    const bool v3 = format == 3;
    auto rectText = stringOf(d, v3 ? "textureRect" : "frame");
    if (!rectText) return std::nullopt;
    auto rect = parsePlistRect(*rectText);
    if (!rect) return std::nullopt;
    FrameFields f;
    f.rect = *rect;
    f.rotated = boolOf(d, v3 ? "textureRotated" : "rotated");
    // A missing offset means zero, but one that is present and cannot be parsed rejects the entry,
    // since a guessed position would draw the picture in the wrong place.
    if (auto t = stringOf(d, v3 ? "spriteOffset" : "offset")) {
        auto offset = parsePlistPoint(*t);
        if (!offset) return std::nullopt;
        f.offset = *offset;
    }
    // Stands when the entry gives no source size; the block below replaces it when there is one.
    f.originalSize = rect->size;
    if (auto t = stringOf(d, v3 ? "spriteSourceSize" : "sourceSize")) {
        auto size = parsePlistSize(*t);
        if (!size) return std::nullopt;
        f.originalSize = *size;
    }
    return f;
}

// A format that is missing or not stored as a number gives -1.
int formatOf(const PlistValue& root) {
    if (const PlistValue* meta = root.find("metadata"); meta && meta->isDict())
        if (auto n = numberOf(*meta, "format")) return static_cast<int>(*n);
    return -1;  // not stated: told apart by the keys of each frame
}

// A rotated frame is tested with its sides swapped: a 30 by 40 rect at (10, 20) covers x 10 to 50
// and y 20 to 50. Touching the right or bottom edge is allowed, and an empty region is refused.
bool fitsTexture(const FrameFields& f, const Texture2D& texture) {
    const float regionW = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float regionH = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && regionW > 0 && regionH > 0 &&
           f.rect.origin.x + regionW <= texture.getPixelsWide() && f.rect.origin.y + regionH <= texture.getPixelsHigh();
}

// The untrimmed size and the offset place the picture on screen; no frame is bigger than the
// largest image, so a number beyond that is a damaged file (it would throw a sprite, and the
// physics body riding on it, thousands of points away).
bool hasSaneSizes(const FrameFields& f) {
    // The limit is inclusive: 4096 passes and 4097 does not. Offsets may be negative down to
    // -4096, while the original size is also held to zero or more.
    const float limit = static_cast<float>(Image::kMaxSide);
    auto within = [&](float v) { return std::isfinite(v) && std::fabs(v) <= limit; };
    return within(f.offset.x) && within(f.offset.y) && within(f.originalSize.width) && within(f.originalSize.height) &&
           f.originalSize.width >= 0 && f.originalSize.height >= 0;
}

std::string withExtension(const std::string& name, const std::string& ext) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/menu" becomes "v1.2/menu.png",
    // while "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
    return name.substr(0, dot) + ext;
}

// Returns a root that is certain to be a dictionary, so callers can look up keys without testing
// its kind. Failures are logged here, and callers need not log them again.
std::optional<PlistValue> loadPlist(const std::string& name) {
    auto text = FileUtils::getInstance().getStringFromFile(name);
    if (!text) {
        logWarning("sprite frames: cannot find \"%s\"", name.c_str());
        return std::nullopt;
    }
    std::string error;
    auto root = parsePlist(*text, &error);
    if (!root || !root->isDict()) {
        // An empty error means the XML was parsed but its root was some other kind of value.
        logWarning("sprite frames: \"%s\" is not a frame list (%s)", name.c_str(), error.empty() ? "no dict" : error.c_str());
        return std::nullopt;
    }
    return root;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    auto root = loadPlist(plist);
    if (!root) return false;
    std::string textureName;
    if (const PlistValue* meta = root->find("metadata"); meta && meta->isDict()) {
        // textureFileName is preferred and realTextureFileName is the second choice. If both are
        // missing or empty, the name is derived from the frame list's own name below.
        textureName = stringOf(*meta, "textureFileName").value_or("");
        if (textureName.empty()) textureName = stringOf(*meta, "realTextureFileName").value_or("");
    }
    // The texture lives next to the frame list.
    const std::string dir = FileUtils::directoryOf(FileUtils::getInstance().fullPathForFilename(plist));
    // For a list at "/data/ui/menu.plist", no texture name gives "/data/ui/menu.png", "atlas.png"
    // gives "/data/ui/atlas.png", and a name starting with a slash is used unchanged.
    std::string texturePath = textureName.empty() ? withExtension(FileUtils::getInstance().fullPathForFilename(plist), ".png")
                              : FileUtils::isAbsolutePath(textureName) ? textureName
                                                                       : dir + textureName;
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        logWarning("sprite frames: texture \"%s\" of \"%s\" is missing", texturePath.c_str(), plist.c_str());
        return false;
    }
    return addFramesFromPlist(*root, texture, plist);
}

// Uses the given texture whatever texture name the metadata holds; the metadata still decides the
// format.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        logWarning("sprite frames: no texture given for \"%s\"", plist.c_str());
        return false;
    }
    auto root = loadPlist(plist);
    return root && addFramesFromPlist(*root, texture, plist);
}

// Both callers have checked that texture is not null. The result is true once the frames
// dictionary is found, even if entries were skipped, so a caller that depends on a certain frame
// must ask for it by name.
bool SpriteFrameCache::addFramesFromPlist(const PlistValue& root, Texture2D* texture, const std::string& plistName) {
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        logWarning("sprite frames: \"%s\" has no frames dictionary", plistName.c_str());
        return false;
    }
    const int format = formatOf(root);
    // The dictionary is a std::map, so entries are handled in the order of their names and not in
    // file order. This matters when an alias equals another frame's name, because the later write
    // wins.
    for (const auto& [name, entry] : frames->dict) {
        std::optional<FrameFields> f;
        if (entry.isDict()) {
            // A stated format decides the reader. Without one, an "x" key means separate numbers,
            // a "textureRect" key means format 3, and anything else is read with the format 2
            // keys.
            if (format == 0 || format == 1 || (format < 0 && entry.find("x"))) f = readNumericFrame(entry);
            else f = readBraceFrame(entry, format == 3 || (format < 0 && entry.find("textureRect")) ? 3 : 2);
        }
        // Also reached when the entry is not a dictionary, since f then stays empty.
        if (!f) {
            logWarning("sprite frames: frame \"%s\" of \"%s\" is malformed, skipped", name.c_str(), plistName.c_str());
            continue;
        }
        if (!hasSaneSizes(*f)) {
            logWarning("sprite frames: frame \"%s\" of \"%s\" has an offset or size beyond %d, skipped", name.c_str(),
                       plistName.c_str(), Image::kMaxSide);
            continue;
        }
        if (!fitsTexture(*f, *texture)) {
            logWarning("sprite frames: frame \"%s\" of \"%s\" lies outside its %dx%d texture, skipped", name.c_str(),
                       plistName.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f->rect, f->rotated, f->offset, f->originalSize);
        // Replaces a frame already stored under this name, including one from a list loaded
        // earlier.
        _frames[name] = frame;
        // Aliases lead to the same SpriteFrame object and not to copies. They are read when the
        // metadata states format 3, and list items that are not strings are passed over.
        if (format == 3)
            if (const PlistValue* aliases = entry.find("aliases"); aliases && aliases->kind == PlistValue::Kind::Array)
                for (const PlistValue& alias : aliases->array)
                    if (alias.kind == PlistValue::Kind::String) _frames[alias.text] = frame;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored, so it cannot replace a stored one.
    if (!frame) return;
    _frames[name] = frame;
}

// A miss is logged as well as returned as null. To probe for a name that may be absent,
// hasSpriteFrame does so without a warning.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        logWarning("sprite frames: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& [name, frame] : _frames) names.push_back(name);
    // Sorting gives callers a fixed order that does not depend on how the map stores its entries.
    std::sort(names.begin(), names.end());
    return names;
}

// A name that is not stored has no effect. Aliases are entries of their own, so removing a frame's
// main name leaves its aliases in place.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

// Frames hold a reference to their texture, which is why purgeAllResourceCaches calls this before
// it empties the texture cache.
void SpriteFrameCache::removeAll() { _frames.clear(); }

} // namespace eng
