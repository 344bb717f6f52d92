#pragma once
// The store a game runs on when its file cannot be written: the values it could read (or none),
// kept in memory. The game changes them as it plays; as the store closes it says once how many
// changes could not be saved, and why, so that a session's progress is never dropped without
// a word.
#include <set>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

namespace eng {

class UnsavedKeyValueStore : public MemoryKeyValueStore {
public:
    // `why` ends the closing line: "N changes could not be saved: <why>".
    UnsavedKeyValueStore(std::map<std::string, StoredValue> values, std::string why);
    ~UnsavedKeyValueStore() override;

    // The closing line of any store that ends with changes it could not save; nothing when
    // there are none.
    static void sayUnsaved(std::size_t changes, const std::string& why);

protected:
    bool put(const std::string& key, const StoredValue& value) override;

private:
    std::set<std::string> _changed;
    std::string _why;
};

} // namespace eng
