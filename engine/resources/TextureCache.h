#pragma once
// Textures by full path. addImageAsync decodes on one loader thread; the callback runs on the
// main thread in a later frame (from processAsyncLoads, which the Director calls at the start
// of every frame), and runs with a null texture when the load failed, so a screen that waits
// never waits for ever.
//
// A build without threads (the browser's) has no loader thread: the queue is decoded on the
// main thread by waitForAsyncLoads, which its loop calls between frames, so the callbacks
// still come a frame later.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"

namespace eng {

class Image;
class Texture2D;

class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Synchronous; an asset name or a full path. Null and a logged warning when the file is
    // missing or undecodable. A texture already cached is returned without decoding again.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from pixels in memory under a key of the caller's choosing
    // (replacing any texture of that key).
    Texture2D* addImage(const Image& image, const std::string& key);
    // Asynchronous. The callback always runs exactly once, on the main thread, during a later
    // processAsyncLoads: with the texture, or with null (and a logged warning) when the file
    // is missing or cannot be decoded. Several requests for one file decode it once.
    void addImageAsync(const std::string& path, LoadCallback callback);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // The system is short of memory: every cached texture that can decode its pixels again
    // from its file lets them go (they come back when something needs them: a backend's new
    // copy, a lost GPU context). Answers the bytes let go.
    std::size_t releaseDecodedPixels();
    std::size_t textureCount() const { return _textures.size(); }

    // Off (the default): every load decodes the whole image, on the loader thread for an
    // async one. On: a PNG load reads only the file's header and the texture decodes its
    // pixels the first time they are asked for (a draw, a screenshot), so a run that never
    // draws never decodes. For headless runs and tests; a window keeps it off, so that no
    // frame stalls on a first decode.
    void setDecodeOnDemand(bool on) { _decodeOnDemand = on; }
    bool decodeOnDemand() const { return _decodeOnDemand; }

    // Delivers finished async loads to their callbacks (main thread). Loads requested from
    // inside a callback are delivered by a later call, never by this one.
    void processAsyncLoads();
    // Blocks until every queued async decode has finished (tests, shutdown, and between frames
    // where there is no loader thread); callbacks still wait for processAsyncLoads.
    void waitForAsyncLoads();
    // Decode the queue in waitForAsyncLoads on the calling thread instead of on a loader
    // thread. On by default only where the build has no threads.
    void setDecodeOnCallingThread(bool inline_);
    bool decodesOnCallingThread() const;
    // Shutdown: waits for the loader, then drops every undelivered load without calling back.
    void discardAsyncLoads();
    // Async requests whose callbacks have not run yet.
    int pendingAsyncLoads() const;

private:
    TextureCache();
    std::string keyFor(const std::string& path) const;
    struct Loader;
    std::unique_ptr<Loader> _loader;
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    // Files that failed to decode: asked for again, they fail at once and quietly rather than
    // being decoded again for every label or sprite (forgotten with the textures).
    std::unordered_set<std::string> _failed;
    bool _decodeOnDemand = false;
};

} // namespace eng
