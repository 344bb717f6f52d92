/*
 * Keeps the set of keys whose values changed in memory and, on destruction, logs its size through
 * a line the SQLite store also uses.
 */
#include "engine/storage/UnsavedKeyValueStore.h"

#include "engine/base/Log.h"

namespace eng {

UnsavedKeyValueStore::UnsavedKeyValueStore(std::map<std::string, StoredValue> values, std::string why)
    : MemoryKeyValueStore(std::move(values)), _why(std::move(why)) {}

UnsavedKeyValueStore::~UnsavedKeyValueStore() { sayUnsaved(_changed.size(), _why); }

void UnsavedKeyValueStore::sayUnsaved(std::size_t changes, const std::string& why) {
    if (changes == 0) return;
    logWarning("store: %zu %s could not be saved: %s", changes, changes == 1 ? "change" : "changes", why.c_str());
}

bool UnsavedKeyValueStore::put(const std::string& key, const StoredValue& value) {
    if (!MemoryKeyValueStore::put(key, value)) return false;
    // Counts keys, not writes: a score set to 5, then 7, then back is one change.
    _changed.insert(key);
    return true;
}

} // namespace eng
