#include "engine/storage/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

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
    if (rc == SQLITE_OK) return store;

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
        if (alone->tryOpen(path, true, aloneError) == SQLITE_OK) {
            logWarning("store: \"%s\" opened without its side files (%s); saves may fail until the disk has room",
                       path.c_str(), error.c_str());
            return alone;
        }
    }
    logWarning("store: progress is not being saved: cannot open \"%s\" (%s); the file is left as it is and the "
               "game runs on values kept in memory",
               path.c_str(), error.c_str());
    return std::make_unique<MemoryKeyValueStore>();
}

int SqliteKeyValueStore::tryOpen(const std::string& path, bool alone, std::string& error) {
    _path = path;
    auto fail = [&](int rc) {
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

    // A damaged page may hide until it is read; a quick check reads them all (the store is small).
    std::string check;
    if ((rc = queryText(_db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        close();
        return SQLITE_CORRUPT;
    }
    if ((rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        // With no room to make the table, a store held alone starts empty and makes it later.
        if (!alone || isNotOurDatabase(rc)) return fail(rc);
        if ((rc = sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr)) != SQLITE_OK) _upsert = nullptr;
        sqlite3_busy_timeout(_db, kSaveWaitMilliseconds);
        return SQLITE_OK;
    }

    {
        Statement select(_db, kSelectAll);
        if (select.prepareResult() != SQLITE_OK) return fail(select.prepareResult());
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
            _values[std::string(key ? key : "", static_cast<size_t>(keyBytes))] = std::move(v);
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if ((rc = sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr)) != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(_db, kSaveWaitMilliseconds);
    return SQLITE_OK;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (_db) sqlite3_busy_timeout(_db, kOpenWaitMilliseconds);
    flush();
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
    // Said once while it lasts, not at every action.
    if (!_saveFailing)
        logWarning("store: saving \"%s\" is failing (%s); progress is kept in memory and saved once it works again",
                   _path.c_str(), sqlite3_errmsg(_db));
    _saveFailing = true;
    // Nothing of this attempt stays half-written; the keys stay marked for the next flush.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace eng
