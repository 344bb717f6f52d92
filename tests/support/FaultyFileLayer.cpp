/*
 * Puts a layer between SQLite and its default VFS, so that a test can make the disk fill up, fail,
 * refuse to open a file or stop accepting changes at a chosen write. The constructor registers the
 * layer as the default VFS, and layerOpen hands SQLite files whose calls come here first. Writes
 * and syncs pass through admitWriteOrSync, which counts them and picks the error; other calls are
 * mostly forwarded to the real file. The counter and fault switches belong to the layer object, so
 * all files opened through it share them. The object has to outlive the connections opened through
 * it.
 */
#include "tests/support/FaultyFileLayer.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace testing_support {

namespace {

// One open file: our header, then the real VFS's own file structure right behind it.
struct LayerFile {
    // Has to stay the first member: SQLite knows the file only by this header, and of() casts that
    // pointer back to the whole LayerFile.
    sqlite3_file base;
    FaultyFileLayer* layer;
    // The real structure starts just past this one, in space that exists only because the
    // constructor adds the real szOsFile to the size SQLite allocates.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

LayerFile* of(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f); }
FaultyFileLayer* layerOf(sqlite3_vfs* vfs) { return static_cast<FaultyFileLayer*>(vfs->pAppData); }
const sqlite3_io_methods* realMethods(sqlite3_file* f) { return of(f)->real()->pMethods; }

// Forwarded whatever faults are set, so the real handle is released even after a simulated kill.
int fileClose(sqlite3_file* f) { return realMethods(f)->xClose(of(f)->real()); }
int fileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return realMethods(f)->xRead(of(f)->real(), buf, n, at); }

int fileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // A refused write returns before the real file is touched, so no part of the page lands on
    // disk.
    if (int rc = of(f)->layer->admitWriteOrSync()) return rc;
    return realMethods(f)->xWrite(of(f)->real(), buf, n, at);
}

// Not counted as a write. On a full disk only growth is refused: taking a 4096-byte file to 8192
// gives SQLITE_FULL, while cutting it to 0 still works.
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    FaultyFileLayer* layer = of(f)->layer;
    if (layer->dropsEverything()) return SQLITE_IOERR_TRUNCATE;
    if (layer->diskFull()) {
        sqlite3_int64 now = 0;
        if (realMethods(f)->xFileSize(of(f)->real(), &now) == SQLITE_OK && size > now) return SQLITE_FULL;
    }
    return realMethods(f)->xTruncate(of(f)->real(), size);
}

// A sync is counted but not passed on: what a killed process wrote is already in the system's
// cache and survives it, so the disk is never waited for and the tests stay fast.
int fileSync(sqlite3_file* f, int) {
    // A full disk is reported as a failed fsync here, while the other refusals keep the code they
    // came with.
    if (int rc = of(f)->layer->admitWriteOrSync()) return rc == SQLITE_FULL ? SQLITE_IOERR_FSYNC : rc;
    return SQLITE_OK;
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(of(f)->real(), size); }
int fileLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(of(f)->real(), level); }
int fileUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(of(f)->real(), level); }
int fileReserved(sqlite3_file* f, int* out) { return realMethods(f)->xCheckReservedLock(of(f)->real(), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f)->xFileControl(of(f)->real(), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(of(f)->real()); }
int fileDevice(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(of(f)->real()); }

int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    FaultyFileLayer* layer = of(f)->layer;
    // Growing the index needs disk space; mapping what is there already does not.
    if (extend && (layer->diskFull() || layer->diskFailing())) {
        void volatile* existing = nullptr;
        // Asking again with extend 0 never grows the file; a region that isn't there yet comes
        // back as OK with a null pointer, hence both checks below.
        int rc = realMethods(f)->xShmMap(of(f)->real(), page, pageSize, 0, &existing);
        if (rc != SQLITE_OK || !existing) {
            errno = layer->diskFull() ? ENOSPC : EIO;  // what the system would have said
            return SQLITE_IOERR_SHMSIZE;
        }
        *out = existing;
        return SQLITE_OK;
    }
    return realMethods(f)->xShmMap(of(f)->real(), page, pageSize, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return realMethods(f)->xShmLock(of(f)->real(), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(of(f)->real()); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    // A dead process deletes nothing.
    return realMethods(f)->xShmUnmap(of(f)->real(), of(f)->layer->dropsEverything() ? 0 : deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return realMethods(f)->xFetch(of(f)->real(), at, n, out); }
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return realMethods(f)->xUnfetch(of(f)->real(), at, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present. They forward
// without a check, so the real file's methods need them too.
const sqlite3_io_methods kMethods = {
    3,           fileClose,   fileRead,       fileWrite,   fileTruncate,   fileSync,       fileSize,
    fileLock,    fileUnlock,  fileReserved,   fileControl, fileSectorSize, fileDevice,     fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch,  fileUnfetch,
};

int layerOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    FaultyFileLayer* layer = layerOf(vfs);
    LayerFile* file = of(f);
    // Cleared first, so that a denied open leaves SQLite with nothing to close.
    file->base.pMethods = nullptr;
    file->layer = layer;
    if (name && layer->opensDenied(name)) return SQLITE_CANTOPEN;
    int rc = layer->real()->xOpen(layer->real(), name, file->real(), flags, outFlags);
    // The real file's methods decide whether xClose will be called, so ours follow them.
    if (file->real()->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int layerDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultyFileLayer* layer = layerOf(vfs);
    // After a kill, files such as a journal stay on disk, and the next open finds what a dead
    // process would have left.
    if (layer->dropsEverything()) return SQLITE_IOERR_DELETE;
    return layer->real()->xDelete(layer->real(), name, syncDir);
}

int layerAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    FaultyFileLayer* layer = layerOf(vfs);
    // A denied file is reported as existing but neither readable nor writable, so SQLite doesn't
    // take it for absent and go on without it.
    if (layer->opensDenied(name)) {
        *out = flags == SQLITE_ACCESS_EXISTS;
        return SQLITE_OK;
    }
    return layer->real()->xAccess(layer->real(), name, flags, out);
}

int layerFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return layerOf(vfs)->real()->xFullPathname(layerOf(vfs)->real(), name, n, out);
}
int layerRandomness(sqlite3_vfs* vfs, int n, char* out) { return layerOf(vfs)->real()->xRandomness(layerOf(vfs)->real(), n, out); }
// Doesn't wait: the time is only handed to the layer, and the full amount is reported as slept, so
// busy retries run through at once.
int layerSleep(sqlite3_vfs* vfs, int micros) {
    layerOf(vfs)->slept(micros);
    return micros;
}
int layerCurrentTime(sqlite3_vfs* vfs, double* out) { return layerOf(vfs)->real()->xCurrentTime(layerOf(vfs)->real(), out); }
int layerLastError(sqlite3_vfs* vfs, int n, char* out) { return layerOf(vfs)->real()->xGetLastError(layerOf(vfs)->real(), n, out); }
int layerCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return layerOf(vfs)->real()->xCurrentTimeInt64(layerOf(vfs)->real(), out);
}

} // namespace

FaultyFileLayer::FaultyFileLayer() {
    sqlite3_initialize();
    _real = sqlite3_vfs_find(nullptr);
    _layer = new sqlite3_vfs();
    std::memset(_layer, 0, sizeof *_layer);
    _layer->iVersion = 2;
    // SQLite allocates this many bytes per open file: our header plus the real VFS's structure
    // behind it.
    _layer->szOsFile = static_cast<int>(sizeof(LayerFile)) + _real->szOsFile;
    _layer->mxPathname = _real->mxPathname;
    _layer->zName = "slicefield-faulty";
    _layer->pAppData = this;
    _layer->xOpen = layerOpen;
    _layer->xDelete = layerDelete;
    _layer->xAccess = layerAccess;
    _layer->xFullPathname = layerFullPathname;
    _layer->xRandomness = layerRandomness;
    _layer->xSleep = layerSleep;
    _layer->xCurrentTime = layerCurrentTime;
    _layer->xGetLastError = layerLastError;
    _layer->xCurrentTimeInt64 = layerCurrentTimeInt64;
    // The 1 makes this the default VFS, so code that opens a database without naming a VFS goes
    // through the layer.
    sqlite3_vfs_register(_layer, 1);
}

FaultyFileLayer::~FaultyFileLayer() {
    sqlite3_vfs_unregister(_layer);
    // Registering the real VFS again makes it the default once more; connections opened from now
    // on bypass the layer.
    sqlite3_vfs_register(_real, 1);
    delete _layer;
}

void FaultyFileLayer::reset() {
    _writesAndSyncs = 0;
    _killAt = _failAt = 0;
    _killed = _diskFull = _diskFailing = false;
    _sleptMicros = 0;
    _deniedSuffixes.clear();
}

// Counts from now: with 10 writes and syncs done, killAt(3) stores 13, so two more pass and the
// third is refused. 0 or less disarms a kill that hasn't struck yet.
void FaultyFileLayer::killAt(int n) { _killAt = n > 0 ? _writesAndSyncs + n : 0; }
void FaultyFileLayer::failOnceAt(int n) { _failAt = n > 0 ? _writesAndSyncs + n : 0; }
void FaultyFileLayer::setDiskFull(bool full) { _diskFull = full; }
void FaultyFileLayer::setDiskFailing(bool failing) { _diskFailing = failing; }
void FaultyFileLayer::denyOpening(const std::string& pathSuffix) { _deniedSuffixes.insert(pathSuffix); }

// Refused calls are counted too. A kill latches at its number and lasts until reset(), whereas
// failOnceAt matches one number only, so the following call passes. Kill and failing disk are
// tested before full disk and win when both apply. errno is set because SQLite's Unix VFS reports
// it as the last system error.
int FaultyFileLayer::admitWriteOrSync() {
    ++_writesAndSyncs;
    if (_killAt && _writesAndSyncs >= _killAt) _killed = true;
    if (_killed || _diskFailing) {
        errno = EIO;
        return SQLITE_IOERR_WRITE;
    }
    if (_diskFull || _writesAndSyncs == _failAt) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return SQLITE_OK;
}

// Matches on the end of the path, so "-wal" denies "game.db-wal" in any directory. The length test
// comes first because the subtraction is unsigned and would wrap for a path shorter than the
// suffix.
bool FaultyFileLayer::opensDenied(const char* path) const {
    const std::string p(path);
    for (const std::string& suffix : _deniedSuffixes)
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    return false;
}

} // namespace testing_support
