#pragma once
// The persistent key-value store: bool, int and string values with defaults, and flush.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool getBoolForKey(const std::string& key, bool defaultValue = false) const = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    // Makes every value set so far durable.
    virtual void flush() = 0;
    // Every stored key in ascending order (dumps).
    virtual std::vector<std::string> keys() const = 0;

    // The process-wide store; an in-memory one until open() has been called.
    static KeyValueStore& getInstance();
    // Opens the store file in the data directory (created when missing). A file that cannot be
    // opened or is not a database is moved aside with a logged warning; the store starts empty.
    static void open(const std::string& dataDirectory);
    // Replaces the instance (tests).
    static void setInstance(std::unique_ptr<KeyValueStore> store);
};

} // namespace eng
