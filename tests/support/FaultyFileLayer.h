#pragma once
// A file layer for the store's tests, put between SQLite and the disk: it counts the writes and
// syncs the store makes and can end the process's effect on the disk at the n-th one ("killed
// just before it"), make writes fail as a full disk does, refuse to open a file as a missing
// permission does, and stand in for the busy handler's sleeps so a test can see how long the
// game would have waited, without waiting.
//
// While an instance lives it is SQLite's default VFS, so every store opened in that time goes
// through it; the real one is restored when it ends.
#include <set>
#include <string>

struct sqlite3_vfs;

namespace testing_support {

class FaultyFileLayer {
public:
    FaultyFileLayer();
    ~FaultyFileLayer();
    FaultyFileLayer(const FaultyFileLayer&) = delete;
    FaultyFileLayer& operator=(const FaultyFileLayer&) = delete;

    // Back to a healthy disk, with the counts at zero.
    void reset();

    // The n-th write or sync from now (1 for the next) and everything after it never reach the
    // disk, as if the process had been killed just before it: each answers an I/O error, and
    // truncations and deletions are dropped too. 0 disarms.
    void killAt(int n);
    // Only the n-th write or sync from now fails (with SQLITE_FULL); the ones after succeed.
    void failOnceAt(int n);
    // Every write, and every growth of a file or of the shared-memory index, fails with
    // SQLITE_FULL; creating an empty file still works, as on a real full disk.
    void setDiskFull(bool full);
    // Every write, and every growth of the shared-memory index, fails with an I/O error, as on
    // a disk that reports errors.
    void setDiskFailing(bool failing);
    // Opening a file whose path ends with this suffix fails as a missing permission does.
    void denyOpening(const std::string& pathSuffix);

    int writesAndSyncs() const { return _writesAndSyncs; }
    bool killed() const { return _killed; }
    // The sleeps SQLite asked for (its busy handler), in microseconds; none was slept.
    long long askedToSleepMicroseconds() const { return _sleptMicros; }

    // --- used by the layer's own callbacks -------------------------------------------------
    // Counts a write or sync and answers whether it may reach the disk (0) or the error it
    // gives instead.
    int admitWriteOrSync();
    bool dropsEverything() const { return _killed; }
    bool diskFull() const { return _diskFull; }
    bool diskFailing() const { return _diskFailing; }
    bool opensDenied(const char* path) const;
    void slept(int micros) { _sleptMicros += micros; }
    sqlite3_vfs* real() const { return _real; }

private:
    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs* _layer = nullptr;
    int _writesAndSyncs = 0;
    int _killAt = 0;
    int _failAt = 0;
    bool _killed = false;
    bool _diskFailing = false;
    bool _diskFull = false;
    long long _sleptMicros = 0;
    std::set<std::string> _deniedSuffixes;
};

} // namespace testing_support
