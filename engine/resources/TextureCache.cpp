#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Texture2D.h"

namespace eng {

// The loader threads only ever touch Images (plain data) and the two queues under the lock;
// textures are Refs and are made on the main thread, where reference counts live. A few
// threads decode at once (the atlases and the background of start-up in parallel); the loads
// are delivered in the order they were asked for, whichever finished first.
struct TextureCache::Loader {
    struct Request {
        std::string path;  // full path, which is also the key
        bool onDemand = false;
        std::uint64_t order = 0;
    };
    struct Decoded {
        std::string key;
        std::uint64_t order = 0;
        Image image;
        bool ok = false;
        // Only the header was read: the texture decodes its pixels when first asked.
        bool deferred = false;
        int width = 0, height = 0;
    };
    struct Delivery {
        LoadCallback callback;
        RefPtr<Texture2D> texture;
    };

    // Shared with the loader threads.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Request> queue;
    std::vector<Decoded> decoded;
    int busy = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
    std::uint64_t requests = 0;  // main thread
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool decodeInline = true;  // no threads in this build
#else
    bool decodeInline = false;
#endif

    // Main thread only.
    std::unordered_map<std::string, std::vector<LoadCallback>> waiting;
    std::vector<Delivery> ready;  // answers known at request time, delivered next frame

    void start() {
        if (decodeInline || !threads.empty()) return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores - 1, 1u, 3u);
        for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
    }

    // Without loader threads: what they would have done, on the caller's.
    void decodeQueueHere() {
        std::lock_guard<std::mutex> lock(mutex);
        while (!queue.empty()) {
            Request request = std::move(queue.front());
            queue.pop_front();
            decoded.push_back(load(request));
        }
    }

    void run() {
        decodeUntilStopped();
        imagecodec::threadFinished();
    }

    void decodeUntilStopped() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            Request request = std::move(queue.front());
            queue.pop_front();
            ++busy;
            lock.unlock();
            Decoded d = load(request);
            lock.lock();
            decoded.push_back(std::move(d));
            --busy;
            if (queue.empty() && busy == 0) idle.notify_all();
        }
    }

    static Decoded load(const Request& request) {
        Decoded d;
        d.key = request.path;
        d.order = request.order;
        if (request.onDemand && Image::readPngSize(request.path, d.width, d.height)) {
            d.ok = d.deferred = true;
            return d;
        }
        d.ok = d.image.initWithFile(request.path);
        return d;
    }

    ~Loader() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
};

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : _loader(std::make_unique<Loader>()) {}

TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        if (Texture2D* t = getTextureForKey(path)) return t;
        logWarning("texture: cannot find \"%s\"", path.c_str());
        return nullptr;
    }
    if (auto it = _textures.find(full); it != _textures.end()) return it->second.get();
    if (_failed.count(full)) return nullptr;  // warned when it first failed
    Loader::Decoded d = Loader::load({full, _decodeOnDemand});
    Texture2D* texture = !d.ok       ? nullptr
                         : d.deferred ? Texture2D::createDecodedOnDemand(full, d.width, d.height)
                                      : Texture2D::createWithImage(std::move(d.image));
    if (!texture) {
        _failed.insert(full);
        return nullptr;
    }
    texture->setSourceFile(full);
    _textures[full] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        logWarning("texture: empty image for \"%s\"", key.c_str());
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    Loader& L = *_loader;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        if (Texture2D* t = getTextureForKey(path)) {
            L.ready.push_back({std::move(callback), t});
            return;
        }
        logWarning("texture: cannot find \"%s\"", path.c_str());
        L.ready.push_back({std::move(callback), nullptr});
        return;
    }
    if (auto it = _textures.find(full); it != _textures.end()) {
        L.ready.push_back({std::move(callback), it->second});
        return;
    }
    if (_failed.count(full)) {
        L.ready.push_back({std::move(callback), nullptr});
        return;
    }
    auto [it, first] = L.waiting.try_emplace(full);
    it->second.push_back(std::move(callback));
    if (!first) return;  // already being decoded: one decode answers every request
    {
        std::lock_guard<std::mutex> lock(L.mutex);
        L.queue.push_back({full, _decodeOnDemand, ++L.requests});
    }
    L.start();
    L.wake.notify_one();
}

void TextureCache::processAsyncLoads() {
    Loader& L = *_loader;
    std::vector<Loader::Delivery> deliveries;
    deliveries.swap(L.ready);
    std::vector<Loader::Decoded> finished;
    {
        std::lock_guard<std::mutex> lock(L.mutex);
        finished.swap(L.decoded);
    }
    std::sort(finished.begin(), finished.end(), [](const Loader::Decoded& a, const Loader::Decoded& b) { return a.order < b.order; });
    for (Loader::Decoded& d : finished) {
        RefPtr<Texture2D> texture;
        if (auto it = _textures.find(d.key); it != _textures.end()) {
            texture = it->second;  // loaded synchronously meanwhile: keep that one
        } else if (d.ok) {
            texture = d.deferred ? Texture2D::createDecodedOnDemand(d.key, d.width, d.height)
                                 : Texture2D::createWithImage(std::move(d.image));
            if (texture) {
                texture->setSourceFile(d.key);
                _textures[d.key] = texture;
            }
        }
        if (!texture) _failed.insert(d.key);
        auto waiting = L.waiting.find(d.key);
        if (waiting == L.waiting.end()) continue;
        for (LoadCallback& cb : waiting->second) deliveries.push_back({std::move(cb), texture});
        L.waiting.erase(waiting);
    }
    // Callbacks run last, so one that asks for more loads or drops textures cannot disturb
    // this pass; what it asks for lands in the lists for the next frame.
    for (Loader::Delivery& d : deliveries)
        if (d.callback) d.callback(d.texture.get());
}

void TextureCache::waitForAsyncLoads() {
    Loader& L = *_loader;
    if (L.decodeInline && L.threads.empty()) {
        L.decodeQueueHere();
        return;
    }
    std::unique_lock<std::mutex> lock(L.mutex);
    L.idle.wait(lock, [&] { return L.queue.empty() && L.busy == 0; });
}

void TextureCache::discardAsyncLoads() {
    waitForAsyncLoads();
    Loader& L = *_loader;
    {
        std::lock_guard<std::mutex> lock(L.mutex);
        L.decoded.clear();
    }
    L.waiting.clear();
    L.ready.clear();
}

void TextureCache::setDecodeOnCallingThread(bool inline_) {
    Loader& L = *_loader;
    // Loader threads already running go on taking the queue; only a build without them
    // decodes on the caller.
    if (!inline_) waitForAsyncLoads();
    L.decodeInline = inline_;
    if (!inline_ && !L.queue.empty()) {
        L.start();
        L.wake.notify_one();
    }
}

bool TextureCache::decodesOnCallingThread() const { return _loader->decodeInline; }

int TextureCache::pendingAsyncLoads() const {
    const Loader& L = *_loader;
    std::size_t n = L.ready.size();
    for (const auto& [key, callbacks] : L.waiting) n += callbacks.size();
    return static_cast<int>(n);
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = _textures.find(keyFor(path));
    if (it == _textures.end()) it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    _failed.erase(keyFor(path));
    if (_textures.erase(keyFor(path)) == 0) _textures.erase(path);
}

std::size_t TextureCache::releaseDecodedPixels() {
    std::size_t bytes = 0;
    for (auto& [key, texture] : _textures) {
        const std::size_t held = static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        if (texture->releasePixels()) bytes += held;
    }
    return bytes;
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failed.clear();
}

} // namespace eng
