/*
 * Owns the process-wide store and the flush callback, both in function-local statics built on
 * first use. open and setInstance replace the store, so a reference from getInstance must not be
 * kept across them.
 */
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/sqlite/SqliteKeyValueStore.h"

namespace eng {

namespace {
std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
std::function<void()>& flushListener() {
    static std::function<void()> listener;
    return listener;
}
} // namespace

KeyValueStore& KeyValueStore::getInstance() {
    auto& slot = instanceSlot();
    // Reached before open, or after a null store was set. Values written to this fallback are not
    // carried over by open.
    if (!slot) slot = std::make_unique<MemoryKeyValueStore>();
    return *slot;
}

void KeyValueStore::open(const std::string& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) logWarning("store: cannot create the data directory \"%s\": %s", dataDirectory.c_str(), ec.message().c_str());
    // The old store is closed (and its pending values committed) before the file is opened again.
    instanceSlot().reset();
    instanceSlot() = SqliteKeyValueStore::open((std::filesystem::path(dataDirectory) / FILE_NAME).string());
}

void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) { instanceSlot() = std::move(store); }

void KeyValueStore::setFlushListener(std::function<void()> listener) { flushListener() = std::move(listener); }

void KeyValueStore::notifyFlushed() {
    // Without a listener this does nothing; calling an empty std::function would throw.
    if (flushListener()) flushListener()();
}

} // namespace eng
