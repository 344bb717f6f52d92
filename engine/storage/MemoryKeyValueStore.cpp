/*
 * Keeps typed values in a sorted map and converts them when they are read, not when they are
 * written. The setters wrap their argument in a StoredValue and pass it to the virtual put, so a
 * subclass can notice changes. The getters fall back to the caller's default when the key is
 * missing or its text does not convert.
 */
#include "engine/storage/MemoryKeyValueStore.h"

#include <charconv>
#include <limits>

namespace eng {

namespace {

// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12" and "+12"
// fail. Use out only after true, since "12a" still sets it to 12.
bool parseInteger(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Numbers are held in 64 bits, and one loaded from a database file may not fit an int.
int clampToInt(int64_t n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

} // namespace

bool MemoryKeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const StoredValue& v = it->second;
    // Bool and Integer share the number field, so a stored 5 reads as true.
    if (v.kind != StoredValue::Kind::String) return v.number != 0;
    if (v.text == "true" || v.text == "1") return true;
    if (v.text == "false" || v.text == "0") return false;
    return defaultValue;
}

int MemoryKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const StoredValue& v = it->second;
    if (v.kind != StoredValue::Kind::String) return clampToInt(v.number);
    int parsed = 0;
    return parseInteger(v.text, parsed) ? parsed : defaultValue;
}

std::string MemoryKeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const StoredValue& v = it->second;
    switch (v.kind) {
    case StoredValue::Kind::Bool: return v.number ? "true" : "false";
    case StoredValue::Kind::Integer: return std::to_string(v.number);
    case StoredValue::Kind::String: break;
    }
    return v.text;
}

void MemoryKeyValueStore::setBoolForKey(const std::string& key, bool value) {
    put(key, StoredValue{StoredValue::Kind::Bool, value ? 1 : 0, {}});
}

void MemoryKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    put(key, StoredValue{StoredValue::Kind::Integer, value, {}});
}

void MemoryKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    put(key, StoredValue{StoredValue::Kind::String, 0, value});
}

std::vector<std::string> MemoryKeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(_values.size());
    for (const auto& [key, value] : _values) out.push_back(key);
    return out;
}

bool MemoryKeyValueStore::put(const std::string& key, const StoredValue& value) {
    auto [it, inserted] = _values.try_emplace(key, value);
    if (inserted) return true;
    // False keeps SqliteKeyValueStore from marking the key for saving. The kind counts too:
    // integer 1 over bool true is a change.
    if (it->second == value) return false;
    it->second = value;
    return true;
}

} // namespace eng
