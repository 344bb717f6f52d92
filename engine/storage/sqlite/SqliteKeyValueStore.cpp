#include "engine/storage/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/UnsavedKeyValueStore.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Statements that take no outside input; every key and value goes through bound parameters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return _rc; }
    sqlite3_stmt* get() const { return _stmt; }
private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

// Runs a statement that yields at most one row and answers its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    Statement st(db, sql);
    if (st.prepareResult() != SQLITE_OK) return st.prepareResult();
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file that opened and was read but is not our database: moving it aside loses nothing that
// could still be read. A file that cannot be opened at all (no permission, another user's, a
// dangling link, a folder) and busy, locked, full or failing disks are left exactly as they are.
bool isNotOurDatabase(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a table of that name with other columns: not our file
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// A save waits this long for a lock another process holds, so the frame rate holds; the values
// stay marked and the next save (or the close) writes them.
constexpr int kSaveWaitMilliseconds = 20;
// Opening, and the last save at the close, happen outside play and may wait longer.
constexpr int kOpenWaitMilliseconds = 2000;

// A damaged page may hide until it is read; a quick check reads them all (the store is small).
int checkIntegrity(sqlite3* db, std::string& error) {
    std::string check;
    const int rc = queryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return rc;
    if (check == "ok") return SQLITE_OK;
    error = "integrity check: " + check;
    return SQLITE_CORRUPT;
}

int readEntries(sqlite3* db, std::map<std::string, StoredValue>& values) {
    Statement select(db, kSelectAll);
    if (select.prepareResult() != SQLITE_OK) return select.prepareResult();
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        int keyBytes = sqlite3_column_bytes(select.get(), 0);
        StoredValue v;
        v.kind = static_cast<StoredValue::Kind>(sqlite3_column_int(select.get(), 1));
        if (v.kind == StoredValue::Kind::Bool || v.kind == StoredValue::Kind::Integer) {
            v.number = sqlite3_column_int64(select.get(), 2);
        } else {
            v.kind = StoredValue::Kind::String;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
            v.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)));
        }
        values[std::string(key ? key : "", static_cast<size_t>(keyBytes))] = std::move(v);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The path as a "file:" address: the characters an address gives a meaning to are escaped, so
// that a folder named "a?b" or "100%" is still the folder meant.
std::string fileUri(const std::string& path) {
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// Reads every value of a file that cannot be written, writing nothing: first as an ordinary
// reader, then, where that would need a lock or a side file it cannot have (another program
// holds the file, the folder cannot be written), as a file that nothing changes while it is read.
bool readWithoutWriting(const std::string& path, std::map<std::string, StoredValue>& values, std::string& error) {
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        std::string why;
        int rc = sqlite3_open_v2((fileUri(path) + how).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 0);
            sqlite3_busy_timeout(db, kSaveWaitMilliseconds);
            rc = checkIntegrity(db, why);
            if (rc == SQLITE_OK) rc = readEntries(db, values);
        }
        if (rc != SQLITE_OK && why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return true;
        values.clear();
        error = why;
    }
    return false;
}

// Another program holds the file: holding it alone is no more possible than sharing it.
bool isHeldElsewhere(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// How long saves may fail, said by what keeps them from working: the system's own reason
// when it gave one (a full disk shows as an I/O error of the shared index), else SQLite's.
const char* whileSavesFail(int rc, int systemErrno) {
    switch (systemErrno) {
    case ENOSPC:
    case EDQUOT: return "until the disk has room";
    case EACCES:
    case EPERM:
    case EROFS: return "while its folder cannot be written";
    case EIO: return "while the disk reports errors";
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_FULL: return "until the disk has room";
    case SQLITE_IOERR: return "while the disk reports errors";
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "while its folder cannot be written";
    default: return "while that lasts";
    }
}

bool moveAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    aside = SqliteKeyValueStore::asidePathFor(path);
    fs::rename(path, aside, ec);
    if (ec) {
        logWarning("store: could not move \"%s\" aside: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    // A journal left next to the bad file belongs to it; a fresh store must not replay it.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return true;
}

} // namespace

std::string SqliteKeyValueStore::asidePathFor(const std::string& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::open(const std::string& path) {
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore());
    std::string error;
    int rc = store->tryOpen(path, false, error);
    if (rc == SQLITE_OK && !store->isReadOnly()) return store;
    // A file that can only be read (its own permissions) opens as one.
    if (rc == SQLITE_OK) return store->keepReadOnly("the file is read-only");

    std::string aside;
    if (isNotOurDatabase(rc) && moveAside(path, aside)) {
        logWarning("store: \"%s\" is not a usable store (%s); moved it to \"%s\" and starting empty",
                   path.c_str(), error.c_str(), aside.c_str());
        store.reset(new SqliteKeyValueStore());
        rc = store->tryOpen(path, false, error);
        if (rc == SQLITE_OK) return store;
    } else if (!isNotOurDatabase(rc)) {
        // The shared index next to the file could not be made (a full disk, a folder that cannot
        // be written): holding the file alone keeps the index in memory and needs no new file,
        // so the stored values are still read. Saves that fail are tried again later.
        std::unique_ptr<SqliteKeyValueStore> alone(new SqliteKeyValueStore());
        std::string aloneError;
        if (!isHeldElsewhere(rc) && alone->tryOpen(path, true, aloneError) == SQLITE_OK) {
            if (alone->isReadOnly()) return alone->keepReadOnly(error);
            logWarning("store: \"%s\" opened without its side files (%s); saves may fail %s", path.c_str(),
                       error.c_str(), whileSavesFail(rc, store->_systemErrno));
            return alone;
        }
        // Still readable (a folder that cannot be written, a lock another program holds): the
        // player's progress is shown, and the file is never written.
        std::map<std::string, StoredValue> values;
        std::string readError;
        if (readWithoutWriting(path, values, readError)) return readOnlyStore(path, std::move(values), error);
    }
    logWarning("store: progress is not being saved: cannot open \"%s\" (%s); the file is left as it is and the "
               "game runs on values kept in memory",
               path.c_str(), error.c_str());
    return std::make_unique<UnsavedKeyValueStore>(std::map<std::string, StoredValue>{},
                                                  "\"" + path + "\" cannot be opened (" + error + ")");
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::readOnlyStore(const std::string& path,
                                                                  std::map<std::string, StoredValue> values,
                                                                  const std::string& why) {
    logWarning("store: \"%s\" can be read but not written (%s); the progress in it is shown, and nothing will be "
               "saved",
               path.c_str(), why.c_str());
    return std::make_unique<UnsavedKeyValueStore>(std::move(values), "\"" + path + "\" can only be read (" + why + ")");
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::keepReadOnly(const std::string& why) {
    std::map<std::string, StoredValue> values = std::move(_values);
    close();
    return readOnlyStore(_path, std::move(values), why);
}

bool SqliteKeyValueStore::isReadOnly() const { return _db && sqlite3_db_readonly(_db, "main") == 1; }

int SqliteKeyValueStore::tryOpen(const std::string& path, bool alone, std::string& error) {
    _path = path;
    auto fail = [&](int rc) {
        _systemErrno = _db ? sqlite3_system_errno(_db) : 0;
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        if (error.empty() || error == "not an error") error = sqlite3_errstr(rc);
        close();
        _values.clear();
        return rc;
    };

    // Held alone, the file is never created: a store that is not there has nothing to read.
    const int flags = alone ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(_db, 0);
    sqlite3_busy_timeout(_db, kOpenWaitMilliseconds);
    if (alone && (rc = sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    std::string mode;
    rc = queryText(_db, "PRAGMA journal_mode=WAL", mode);
    // Held alone on a full disk, an empty file cannot become WAL yet; it is read as it is.
    if (!alone) {
        if (rc != SQLITE_OK) return fail(rc);
        if (mode != "wal") {
            error = "the journal cannot be switched to WAL (" + mode + ")";
            close();
            return SQLITE_IOERR;
        }
    }
    if ((rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    std::string damage;
    if ((rc = checkIntegrity(_db, damage)) != SQLITE_OK) {
        if (damage.empty()) return fail(rc);
        error = damage;
        close();
        return rc;
    }
    if ((rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        // With no room to make the table, a store held alone starts empty and makes it later.
        if (!alone || isNotOurDatabase(rc)) return fail(rc);
        if ((rc = sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr)) != SQLITE_OK) _upsert = nullptr;
        sqlite3_busy_timeout(_db, kSaveWaitMilliseconds);
        return SQLITE_OK;
    }

    if ((rc = readEntries(_db, _values)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr)) != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(_db, kSaveWaitMilliseconds);
    return SQLITE_OK;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (_db) sqlite3_busy_timeout(_db, kOpenWaitMilliseconds);
    flush();
    // The last save failed too: the session's changes end with the process, and it says so.
    UnsavedKeyValueStore::sayUnsaved(_unsaved.size(), "saving \"" + _path + "\" failed (" + _saveError + ")");
    close();
}

void SqliteKeyValueStore::close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SqliteKeyValueStore::put(const std::string& key, const StoredValue& value) {
    if (!MemoryKeyValueStore::put(key, value)) return false;
    _unsaved.insert(key);
    return true;
}

bool SqliteKeyValueStore::writeUnsaved() {
    // A store opened before its table could be made makes it now.
    if (!_upsert) {
        if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        if (sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) != SQLITE_OK) {
            _upsert = nullptr;
            return false;
        }
    }
    for (const std::string& key : _unsaved) {
        const StoredValue& value = _values.at(key);
        sqlite3_reset(_upsert);
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(value.kind));
        if (value.kind == StoredValue::Kind::String)
            sqlite3_bind_text(_upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
        else
            sqlite3_bind_int64(_upsert, 3, value.number);
        int rc = sqlite3_step(_upsert);
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

void SqliteKeyValueStore::flush() {
    if (!_db || _unsaved.empty()) return;
    bool saved = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && writeUnsaved() &&
                 sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (saved) {
        _unsaved.clear();
        if (_saveFailing) logWarning("store: saving \"%s\" succeeds again; nothing was lost", _path.c_str());
        _saveFailing = false;
        notifyFlushed();
        return;
    }
    _saveError = sqlite3_errmsg(_db);
    // Said once while it lasts, not at every action.
    if (!_saveFailing)
        logWarning("store: saving \"%s\" is failing (%s); progress is kept in memory and saved once it works again",
                   _path.c_str(), sqlite3_errmsg(_db));
    _saveFailing = true;
    // Nothing of this attempt stays half-written; the keys stay marked for the next flush.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace eng
