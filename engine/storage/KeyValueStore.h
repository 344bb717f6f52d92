#pragma once
// The persistent key-value store: bool, int and string values with defaults, and flush.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class KeyValueStore {
public:
    // The store's file inside the data directory.
    static constexpr const char* FILE_NAME = "store.sqlite";

    virtual ~KeyValueStore() = default;

    // A value stored under another type is converted when it reads cleanly (an int as "12",
    // a bool as 0/1 or "true"/"false"); otherwise the default is returned.
    virtual bool getBoolForKey(const std::string& key, bool defaultValue = false) const = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    // Makes every value set so far durable. Values set but not flushed may be lost in a crash;
    // a store that is closed normally keeps them too.
    virtual void flush() = 0;
    // Every stored key in ascending byte order (dumps).
    virtual std::vector<std::string> keys() const = 0;

    // The process-wide store; an in-memory one until open() has been called. A reference
    // stays valid until the next open() or setInstance().
    static KeyValueStore& getInstance();
    // Opens FILE_NAME in the data directory (both created when missing). A file that opens but
    // is corrupt or not our database is moved aside as "<file>.corrupt-<n>" with a logged warning
    // and the store starts empty; one that can be read but not written is read and never
    // written, with a warning that nothing will be saved; one that cannot be opened is left as
    // it is and the store lives in memory, with a warning that progress is not being saved. A
    // store that closes with changes it could not save says how many (see SqliteKeyValueStore).
    static void open(const std::string& dataDirectory);
    // Replaces the instance (tests).
    static void setInstance(std::unique_ptr<KeyValueStore> store);
    // Called after every flush that wrote values to the store's file: a host whose file system
    // is only a cache of its real storage (a browser's) copies the file out then. Null: none.
    static void setFlushListener(std::function<void()> listener);
    // Backends call this once a flush has made values durable in their file.
    static void notifyFlushed();
};

} // namespace eng
