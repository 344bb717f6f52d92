// The persistent store: values round-trip through the file, a bad file is moved aside, and a
// writer killed at any moment never loses a flushed value.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/sqlite/SqliteKeyValueStore.h"
#include "tests/support/FaultyFileLayer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("slicefield-store-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / KeyValueStore::FILE_NAME).string();
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        KeyValueStore::setInstance(nullptr);
        fs::remove_all(dir);
    }
    std::unique_ptr<KeyValueStore> openStore() { return SqliteKeyValueStore::open(path); }
    int warningsMentioning(const std::string& word) const {
        int n = 0;
        for (const auto& l : logLines) n += l.rfind("warning:", 0) == 0 && l.find(word) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> logLines;
};

struct TextCase {
    const char* key;
    const char* value;
};
const TextCase kAwkwardTexts[] = {
    {"plain", "1A0A0A0A"},
    {"it's", "say \"hi\" and 'bye'"},
    {"lines\nin key", "first\nsecond\r\nthird"},
    {"语言", "中文文本：切割棋盘"},
    {"x'); DROP TABLE entries; --", "'); DELETE FROM entries; --"},
    {"empty value", ""},
    {"", "empty key"},
    {"percent %s %d", "%n%s%x"},
};

} // namespace

TEST_F(StoreTest, ValuesOfEveryKindSurviveClosingAndReopening) {
    {
        auto store = openStore();
        for (const auto& c : kAwkwardTexts) store->setStringForKey(c.key, c.value);
        store->setBoolForKey("on", true);
        store->setBoolForKey("off", false);
        store->setIntegerForKey("max", INT_MAX);
        store->setIntegerForKey("min", INT_MIN);
        store->setIntegerForKey("coin", 120);
        store->setIntegerForKey("coin", 130);  // the later value wins
        store->flush();
    }
    auto store = openStore();
    for (const auto& c : kAwkwardTexts) EXPECT_EQ(store->getStringForKey(c.key, "missing"), c.value) << c.key;
    EXPECT_TRUE(store->getBoolForKey("on", false));
    EXPECT_FALSE(store->getBoolForKey("off", true));
    EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("coin"), 130);
    std::vector<std::string> keys = store->keys();
    EXPECT_EQ(keys.size(), std::size(kAwkwardTexts) + 5);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreTest, ValuesSetButNotFlushedAreKeptWhenTheStoreClosesNormally) {
    openStore()->setIntegerForKey("classic_level", 7);
    EXPECT_EQ(openStore()->getIntegerForKey("classic_level"), 7);
}

TEST(MemoryStore, MissingKeysAndMismatchedTypesReadAsDefaultsUnlessTheyConvertCleanly) {
    MemoryKeyValueStore store;
    store.setStringForKey("number text", "42");
    store.setStringForKey("word", "hello");
    store.setStringForKey("true text", "true");
    store.setIntegerForKey("int", 5);
    store.setBoolForKey("bool", true);

    EXPECT_EQ(store.getIntegerForKey("absent", -3), -3);
    EXPECT_TRUE(store.getBoolForKey("absent", true));
    EXPECT_EQ(store.getStringForKey("absent", "d"), "d");
    EXPECT_EQ(store.getIntegerForKey("number text", -1), 42);
    EXPECT_EQ(store.getIntegerForKey("word", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("true text", false));
    EXPECT_FALSE(store.getBoolForKey("word", false));
    EXPECT_EQ(store.getStringForKey("int"), "5");
    EXPECT_EQ(store.getIntegerForKey("bool"), 1);
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"bool", "int", "number text", "true text", "word"}));
}

// Ways a store file can be unusable; each is moved aside and the game starts on defaults.
struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
};

void writeGarbage(const std::string& path) { std::ofstream(path) << "this is not a database, just some text\n"; }

void damageAPage(const std::string& path) {
    {
        auto store = SqliteKeyValueStore::open(path);
        for (int i = 0; i < 20; ++i) store->setStringForKey("key" + std::to_string(i), std::string(50, 'v'));
        store->flush();
    }
    // Page 2 holds the table; scribble over it past its header.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 8);
    std::string junk(3000, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

void makeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE entries (name TEXT, score REAL)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"plain text", writeGarbage},
    {"damaged page", damageAPage},
    {"a database with another table of that name", makeForeignDatabase},
};

TEST_F(StoreTest, AnUnusableFileIsMovedAsideWithAWarningAndTheStoreStartsEmptyAndWorks) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        bad.make(path);

        auto store = openStore();
        EXPECT_TRUE(store->keys().empty());
        EXPECT_EQ(warningsMentioning("moved it to"), 1);
        EXPECT_TRUE(fs::exists(path + ".corrupt-1"));

        store->setIntegerForKey("coin", 9);
        store->flush();
        store.reset();
        EXPECT_EQ(openStore()->getIntegerForKey("coin"), 9);
        EXPECT_EQ(warningsMentioning("moved it to"), 1);
    }
}

TEST_F(StoreTest, ASecondBadFileDoesNotOverwriteTheFirstOneMovedAside) {
    writeGarbage(path);
    openStore();
    writeGarbage(path);
    openStore();
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(path + ".corrupt-2"));
    EXPECT_EQ(warningsMentioning("moved it to"), 2);
}

TEST_F(StoreTest, OpenCreatesTheDataDirectoryAndMakesTheFileTheProcessStore) {
    KeyValueStore::getInstance().setIntegerForKey("before", 1);  // an in-memory store until open
    fs::path dataDir = dir / "nested" / "data";
    KeyValueStore::open(dataDir.string());
    KeyValueStore::getInstance().setStringForKey("skindata", "1A0A");
    KeyValueStore::getInstance().flush();
    EXPECT_TRUE(fs::exists(dataDir / KeyValueStore::FILE_NAME));

    KeyValueStore::open(dataDir.string());
    EXPECT_EQ(KeyValueStore::getInstance().getStringForKey("skindata"), "1A0A");
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("before", -1), -1);
}

namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files of the data directory with their bytes, to tell that nothing was touched.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = entry.is_regular_file() ? bytesOf(entry.path()) : "<folder>";
    return out;
}

} // namespace

// A store that cannot be opened is not a corrupt store: it is left exactly as it is, and the
// game runs on memory, saying once that progress is not being saved and why.
TEST_F(StoreTest, AFileThatCannotBeOpenedIsLeftAsItIsAndTheGameRunsOnMemory) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path, testing_support::FaultyFileLayer& layer);
    };
    const Case cases[] = {
        {"no permission to read it",
         [](const std::string& path, testing_support::FaultyFileLayer& layer) {
             auto store = SqliteKeyValueStore::open(path);
             store->setIntegerForKey("coin", 120);
             store.reset();
             layer.denyOpening(KeyValueStore::FILE_NAME);
         }},
        {"a folder", [](const std::string& path, testing_support::FaultyFileLayer&) {
             fs::create_directories(fs::path(path) / "inside");
         }},
        {"a dangling link", [](const std::string& path, testing_support::FaultyFileLayer&) {
             fs::create_symlink(fs::path(path).parent_path() / "gone" / "store.sqlite", path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        testing_support::FaultyFileLayer layer;
        c.make(path, layer);
        const auto before = filesIn(dir);

        auto store = openStore();
        store->setIntegerForKey("coin", 5);  // the game goes on in memory
        store->flush();
        EXPECT_EQ(store->getIntegerForKey("coin"), 5);
        store.reset();
        EXPECT_EQ(filesIn(dir), before);
        EXPECT_EQ(warningsMentioning("progress is not being saved"), 1);
        EXPECT_EQ(warningsMentioning("moved it to"), 0);
    }
}

// On a full disk the side files of the journal cannot be made. The stored values are still
// read, saves fail (said once) without changing the file, and work again once there is room.
TEST_F(StoreTest, OnAFullDiskTheStoredValuesAreReadAndSavedOnceThereIsRoomAgain) {
    openStore()->setIntegerForKey("coin", 120);
    const std::string stored = bytesOf(path);
    testing_support::FaultyFileLayer layer;
    layer.setDiskFull(true);

    auto store = openStore();
    EXPECT_EQ(store->getIntegerForKey("coin"), 120);
    store->setIntegerForKey("coin", 130);
    store->flush();
    store->setIntegerForKey("classic_level", 4);
    store->flush();
    EXPECT_EQ(warningsMentioning("is failing"), 1);
    EXPECT_EQ(bytesOf(path), stored);

    layer.setDiskFull(false);
    store->flush();
    EXPECT_EQ(warningsMentioning("succeeds again"), 1);
    store.reset();
    auto reopened = openStore();
    EXPECT_EQ(reopened->getIntegerForKey("coin"), 130);
    EXPECT_EQ(reopened->getIntegerForKey("classic_level"), 4);
}

// Another process holding the store's lock makes a save give up quickly (the frame goes on)
// rather than wait two seconds; the values are written by a later save.
TEST_F(StoreTest, ALockHeldElsewhereMakesASaveGiveUpQuicklyAndALaterSaveWritesTheValues) {
    openStore()->setIntegerForKey("coin", 120);
    testing_support::FaultyFileLayer layer;
    auto store = openStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setIntegerForKey("coin", 130);
    store->flush();
    EXPECT_LE(layer.askedToSleepMicroseconds(), 50'000);
    EXPECT_EQ(store->getIntegerForKey("coin"), 130);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->flush();
    store.reset();
    EXPECT_EQ(openStore()->getIntegerForKey("coin"), 130);
}

// Saves that fail to the very end lose the session's changes with the process: the close says
// so once, with how many there were and why, whatever kept them from the file.
TEST_F(StoreTest, ChangesThatCouldNotBeSavedByTheCloseAreSaidInOneLine) {
    struct Case {
        const char* name;
        const char* why;
        std::function<void()> (*make)(const std::string& path, testing_support::FaultyFileLayer& layer);
    };
    const Case cases[] = {
        {"a disk full to the end", "database or disk is full",
         [](const std::string&, testing_support::FaultyFileLayer& layer) -> std::function<void()> {
             layer.setDiskFull(true);
             return [] {};
         }},
        {"a lock held to the end", "database is locked",
         [](const std::string& path, testing_support::FaultyFileLayer&) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
             return [other] { sqlite3_close(other); };
         }},
        {"a newer version's column the game does not fill", "NOT NULL constraint failed",
         [](const std::string& path, testing_support::FaultyFileLayer&) -> std::function<void()> {
             sqlite3* newer = nullptr;
             sqlite3_open(path.c_str(), &newer);
             sqlite3_exec(newer,
                          "DROP TABLE entries; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                          " value, added NOT NULL) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
             sqlite3_close(newer);
             return [] {};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        openStore()->setIntegerForKey("coin", 120);
        testing_support::FaultyFileLayer layer;  // stands in for the waits for a lock
        const std::function<void()> letGo = c.make(path, layer);
        logLines.clear();
        auto store = openStore();
        store->setIntegerForKey("coin", 130);
        store->flush();
        store->setIntegerForKey("classic_level", 4);
        store->setStringForKey("skindata", "1A1A");
        store->flush();
        EXPECT_EQ(warningsMentioning("could not be saved"), 0) << "said at the close, not before";
        store.reset();
        EXPECT_EQ(warningsMentioning("3 changes could not be saved: saving \"" + path + "\" failed ("), 1);
        EXPECT_EQ(warningsMentioning(c.why), 2) << "once when saving began to fail, once at the close";
        letGo();
    }
}

// A store opened without its side files says how long saves may fail by what keeps them from
// working.
TEST_F(StoreTest, AStoreHeldAloneSaysWhySavesMayFail) {
    openStore()->setIntegerForKey("coin", 120);
    testing_support::FaultyFileLayer layer;
    layer.setDiskFull(true);
    EXPECT_EQ(openStore()->getIntegerForKey("coin"), 120);
    EXPECT_EQ(warningsMentioning("saves may fail until the disk has room"), 1);

    layer.reset();
    layer.setDiskFailing(true);
    logLines.clear();
    EXPECT_EQ(openStore()->getIntegerForKey("coin"), 120);
    EXPECT_EQ(warningsMentioning("saves may fail while the disk reports errors"), 1);
    EXPECT_EQ(warningsMentioning("room"), 0);
}

// A writer process sets values and flushes now and then, telling the parent through a pipe
// after each flush returns; the parent kills it with SIGKILL after a seeded number of flushes.
// Every round reopens the same file, so recovery from earlier kills is tested as well.
namespace {

constexpr int kTextKeys = 37;

std::string textValue(int iteration) {
    return "it's \"round\" " + std::to_string(iteration) + "\n第" + std::to_string(iteration) + "次');--";
}

[[noreturn]] void runWriter(const std::string& path, int firstIteration, unsigned seed, int reportFd) {
    auto store = SqliteKeyValueStore::open(path);
    std::mt19937 rng(seed);
    for (int i = firstIteration; i < firstIteration + 1000000; ++i) {
        store->setStringForKey("text" + std::to_string(i % kTextKeys), textValue(i));
        store->setBoolForKey("odd", i % 2 == 1);
        store->setIntegerForKey("counter", i);
        if (rng() % 4 == 0) {
            store->flush();
            if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
        }
    }
    _exit(0);
}

} // namespace

TEST_F(StoreTest, EveryFlushedValueSurvivesAWriterKilledAtRandomPoints) {
    std::mt19937 rng(0x5EED);
    int firstIteration = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(path, firstIteration, rng(), fds[1]);
        }
        close(fds[1]);

        int flushesBeforeKill = static_cast<int>(rng() % 30) + 1;
        int lastFlushed = -1, reported = 0;
        for (int i; reported < flushesBeforeKill && read(fds[0], &i, sizeof i) == sizeof i; ++reported) lastFlushed = i;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Flushes that finished between the last read and the kill count too.
        for (int i; read(fds[0], &i, sizeof i) == sizeof i;) lastFlushed = i;
        close(fds[0]);
        ASSERT_EQ(reported, flushesBeforeKill);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = openStore();
        EXPECT_TRUE(logLines.empty());
        int counter = store->getIntegerForKey("counter", -1);
        ASSERT_GE(counter, lastFlushed);
        // A flush is one transaction: the file holds exactly the values as of some flush.
        EXPECT_EQ(store->getBoolForKey("odd", counter % 2 == 0), counter % 2 == 1);
        for (int k = 0; k < kTextKeys && k <= counter; ++k) {
            int latest = counter - (counter - k) % kTextKeys;
            ASSERT_EQ(store->getStringForKey("text" + std::to_string(k)), textValue(latest)) << "key " << k;
        }
        firstIteration = counter + 1;
    }
}
