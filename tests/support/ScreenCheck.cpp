/*
 * Finders walk the scene tree to pick a sprite, and the check then compares that sprite's texture
 * with the finished frame. Sample points on the sprite go two ways: through the texture
 * coordinates to the colour wanted, and through the node transform and the director's view to the
 * pixel drawn. The verdict is text, empty for success, so a test can print it after the element's
 * name. The shot must come from the same layout and director settings that are current when the
 * check runs.
 */
#include "tests/support/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace testing_support {

namespace {

// At least this share of the element's opaque pixels must show its colour on screen: the rest
// may be covered by its own words and icons or fall on anti-aliased edges.
constexpr double kShareShown = 0.5;
// How far (largest channel difference) a drawn pixel may be from the picture's own.
constexpr int kColourTolerance = 40;

// Depth first, parent before children, in child order. A hidden node ends the search of its whole
// subtree, but ancestors of the starting node are not looked at.
eng::Sprite* firstSprite(eng::Node* node, const std::function<bool(eng::Sprite*)>& accept) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* s = dynamic_cast<eng::Sprite*>(node); s && accept(s)) return s;
    for (eng::Node* child : node->getChildren())
        if (eng::Sprite* hit = firstSprite(child, accept)) return hit;
    return nullptr;
}

// Hidden nodes count here, unlike in the sprite search, so callers test visibility on the result.
// A hidden first match therefore gives null even if a later visible node would match too.
eng::Node* firstNode(eng::Node* node, const std::function<bool(eng::Node*)>& match) {
    if (!node) return nullptr;
    if (match(node)) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* hit = firstNode(child, match)) return hit;
    return nullptr;
}

void collectSprites(eng::Node* node, std::vector<eng::Sprite*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* s = dynamic_cast<eng::Sprite*>(node); s && s->getTexture()) out.push_back(s);
    for (eng::Node* child : node->getChildren()) collectSprites(child, out);
}

} // namespace

bool visibleAllTheWay(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

ElementFinder byFrame(const std::string& frameName) {
    return [frameName](eng::Node* scene) -> eng::Sprite* {
        // The frame is looked up when the finder runs, not when it is made, so a finder may be
        // built before its atlas is loaded.
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
        if (!frame) return nullptr;
        return firstSprite(scene, [frame](eng::Sprite* s) { return s->isFrameDisplayed(frame); });
    };
}

ElementFinder byFile(const std::string& file) {
    return [file](eng::Node* scene) -> eng::Sprite* {
        eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
        if (!texture) return nullptr;
        // Textures are compared by address, which relies on the cache giving the same object the
        // sprite was made with.
        return firstSprite(scene, [texture](eng::Sprite* s) { return s->getTexture() == texture; });
    };
}

ElementFinder byTag(int tag) {
    return [tag](eng::Node* scene) -> eng::Sprite* {
        eng::Node* hit = firstNode(scene, [tag](eng::Node* n) { return n->getTag() == tag; });
        auto* s = dynamic_cast<eng::Sprite*>(hit);
        return s && visibleAllTheWay(s) ? s : nullptr;
    };
}

ElementFinder largestSpriteUnder(const std::function<bool(eng::Node*)>& match) {
    return [match](eng::Node* scene) -> eng::Sprite* {
        eng::Node* root = firstNode(scene, match);
        if (!root || !visibleAllTheWay(root)) return nullptr;
        std::vector<eng::Sprite*> sprites;
        collectSprites(root, sprites);
        eng::Sprite* best = nullptr;
        float bestArea = 0;
        for (eng::Sprite* s : sprites) {
            const eng::Size size = s->getQuadRect().size;
            // Areas come from the quad in the sprite's own space, so node scale does not count.
            // The strict comparison keeps the first of equals and never picks a sprite of zero
            // area.
            if (size.width * size.height > bestArea) bestArea = size.width * size.height, best = s;
        }
        return best;
    };
}

std::string checkShown(const eng::Image& shot, eng::Sprite* sprite) {
    if (!sprite) return "is not on the screen";
    if (!visibleAllTheWay(sprite)) return "is hidden";
    if (sprite->getDisplayedOpacity() < 240) return "is faded (opacity " + std::to_string(sprite->getDisplayedOpacity()) + ")";
    eng::Texture2D* texture = sprite->getTexture();
    if (!texture) return "has no picture";
    const eng::Image& picture = texture->image();
    const eng::Rect quad = sprite->getQuadRect();
    const eng::QuadTexCoords& uv = sprite->getQuadTexCoords();
    const eng::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    const eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const float scale = director->getFrameScale();
    const eng::Color3B tint = sprite->getColor();

    // A grid over the picture: each opaque pixel of the picture at a grid point must be drawn,
    // tinted, where the node's transform puts it.
    const int n = 24;
    int opaque = 0, shown = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Points sit at cell centres, from 0.5 / 24 (about 0.02) to 23.5 / 24 (about 0.98), so
            // none falls on the quad's very edge.
            const float s = (static_cast<float>(i) + 0.5f) / n, t = (static_cast<float>(j) + 0.5f) / n;
            // Blends the four corner coordinates, taken in order around the quad; at s = t = 0.5
            // each weighs 0.25. Using all four corners keeps this right for a frame stored rotated
            // in its atlas.
            const float u = (1 - s) * (1 - t) * uv.u[0] + s * (1 - t) * uv.u[1] + s * t * uv.u[2] + (1 - s) * t * uv.u[3];
            const float v = (1 - s) * (1 - t) * uv.v[0] + s * (1 - t) * uv.v[1] + s * t * uv.v[2] + (1 - s) * t * uv.v[3];
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(picture.width())), 0, picture.width() - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(picture.height())), 0, picture.height() - 1);
            const unsigned char* want = picture.pixelAt(tx, ty);
            // A translucent pixel mixes with whatever is behind it, so its colour on screen cannot
            // be foretold.
            if (want[3] < 255) continue;
            ++opaque;
            const eng::Vec2 world =
                toWorld.apply(eng::Vec2(quad.getMinX() + s * quad.size.width, quad.getMinY() + t * quad.size.height));
            const int px = static_cast<int>(std::floor((world.x - origin.x) * scale));
            // World y grows upwards and image rows grow downwards: with height 1334, scale 1 and
            // origin 0, world y 1000 lands on row 334.
            const int py = static_cast<int>(std::floor(static_cast<float>(shot.height()) - (world.y - origin.y) * scale));
            // A point outside the shot is already counted as opaque, so a sprite mostly off screen
            // fails.
            if (px < 0 || py < 0 || px >= shot.width() || py >= shot.height()) continue;
            // The tint multiplies each channel: 200 under a tint of 128 gives 200 * 128 / 255 =
            // 100 in whole numbers.
            const int expected[3] = {want[0] * tint.r / 255, want[1] * tint.g / 255, want[2] * tint.b / 255};
            // The renderer samples the picture at its pixels' centres, not at this point: a
            // neighbouring pixel of the right colour counts, so thin parts of small pictures do.
            bool close = false;
            for (int dy = -1; dy <= 1 && !close; ++dy)
                for (int dx = -1; dx <= 1 && !close; ++dx) {
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                    const unsigned char* got = shot.pixelAt(x, y);
                    bool near = true;
                    // All three channels must match in the same pixel; a difference of exactly 40
                    // still passes.
                    for (int k = 0; k < 3; ++k) near = near && std::abs(got[k] - expected[k]) <= kColourTolerance;
                    close = near;
                }
            shown += close;
        }
    // Without this floor a fully transparent picture would pass, since 0 shown of 0 is not below
    // the share. At the minimum of 12, six points must show.
    if (opaque < 12) return "has too few opaque pixels to check";
    if (shown < kShareShown * opaque) {
        char why[160];
        std::snprintf(why, sizeof why, "is not drawn where its box lies: %d of %d of its pixels show (at %.0f, %.0f)",
                      shown, opaque, sprite->getBoundingBox().getMidX(), sprite->getBoundingBox().getMidY());
        return why;
    }
    return "";
}

} // namespace testing_support
