#pragma once
// A store that keeps its values in memory only: the store before open(), the fallback when no
// file can be used, and the cache the SQLite store reads from.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/storage/KeyValueStore.h"

namespace eng {

// One stored value with the type it was written as.
struct StoredValue {
    enum class Kind { Bool = 0, Integer = 1, String = 2 };
    Kind kind = Kind::String;
    int64_t number = 0;  // Bool and Integer
    std::string text;    // String
    bool operator==(const StoredValue& o) const { return kind == o.kind && number == o.number && text == o.text; }
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    MemoryKeyValueStore() = default;
    // A store that starts with these values (a replay starts from the store it was recorded on).
    explicit MemoryKeyValueStore(std::map<std::string, StoredValue> values) : _values(std::move(values)) {}

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const override;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    void flush() override {}
    std::vector<std::string> keys() const override;
    // Every value with the type it was written as.
    const std::map<std::string, StoredValue>& values() const { return _values; }

protected:
    // Stores the value; answers false when the key already held exactly this value.
    virtual bool put(const std::string& key, const StoredValue& value);
    std::map<std::string, StoredValue> _values;
};

} // namespace eng
