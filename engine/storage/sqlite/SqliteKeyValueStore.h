#pragma once
// The key-value store kept in one SQLite file. Values are read once at open into memory; a set
// changes memory and marks the key, and flush writes the marked keys in one transaction (WAL
// journal with synchronous=FULL, so a flushed value survives a crash of the process or the
// machine). A flush that fails keeps the keys marked, so the next flush writes them again; a
// save waits only briefly for a lock another process holds, so the game keeps its frame rate.
#include <memory>
#include <set>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteKeyValueStore : public MemoryKeyValueStore {
public:
    // Opens (or creates) the store file. A file that opens but is corrupt or not our database is
    // moved aside as "<path>.corrupt-<n>" with a logged warning and a new empty store is made in
    // its place. A file that cannot be opened (no permission, a folder, a dangling link) is left
    // exactly as it is: the warning says progress is not being saved and why, and the returned
    // store keeps its values in memory only. When only the side files cannot be made (a full
    // disk), the file is held alone, its values are read, and saves are tried until they work.
    // A file that can be read but not written (a read-only folder or file, a lock another
    // program holds) is read without writing anything, with a warning that nothing will be
    // saved; the store returned keeps the game's changes in memory. Whatever could not be saved
    // by the time a store closes is said then, in one line.
    static std::unique_ptr<KeyValueStore> open(const std::string& path);

    ~SqliteKeyValueStore() override;
    void flush() override;

    // Where a moved-aside file goes: the first "<path>.corrupt-<n>" (n from 1) not yet taken.
    static std::string asidePathFor(const std::string& path);

protected:
    bool put(const std::string& key, const StoredValue& value) override;

private:
    SqliteKeyValueStore() = default;
    // Answers the SQLite result code of the first step that failed (SQLITE_OK when usable).
    // alone: hold the file with an exclusive lock and keep the WAL index in memory, so no new
    // file is needed and nothing is created.
    int tryOpen(const std::string& path, bool alone, std::string& error);
    bool isReadOnly() const;
    // This store's values kept in memory, its file closed unwritten.
    std::unique_ptr<KeyValueStore> keepReadOnly(const std::string& why);
    static std::unique_ptr<KeyValueStore> readOnlyStore(const std::string& path, std::map<std::string, StoredValue> values,
                                                        const std::string& why);
    void close();
    bool writeUnsaved();

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    std::set<std::string> _unsaved;  // keys set since the last successful flush
    bool _saveFailing = false;       // the last flush failed (warned once)
    std::string _saveError;          // why it failed
    int _systemErrno = 0;            // the system's reason for the last failed open, if any
};

} // namespace eng
