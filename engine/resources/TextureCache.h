#pragma once
// Textures by path. addImageAsync decodes on one loader thread; the callback runs on the main
// thread in a later frame (from processAsyncLoads, which the Director calls every frame), and
// runs with a null texture when the load failed, so a screen that waits never waits for ever.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

class TextureCache {
public:
    static TextureCache& getInstance();
    ~TextureCache();

    // Synchronous; null and a logged warning when the file is missing or undecodable.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // Delivers finished async loads to their callbacks (main thread).
    void processAsyncLoads();
    // Blocks until every queued async decode has finished (tests, shutdown); callbacks still
    // wait for processAsyncLoads.
    void waitForAsyncLoads();
    int pendingAsyncLoads() const;

private:
    TextureCache();
    struct Loader;
    std::unique_ptr<Loader> _loader;
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

} // namespace eng
