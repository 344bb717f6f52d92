// A store that can be read but not written: a data folder that is read-only, a store file that
// another program holds with an exclusive lock. The player's progress is shown, nothing is ever
// written, and the session says once, as it ends, how much of it could not be saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/sqlite/SqliteKeyValueStore.h"
#include "tests/support/FaultyFileLayer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a store opened in a child process saw and said, or the first thing that was wrong.
std::string inAChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        const std::string said = body();
        if (write(fds[1], said.data(), said.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child did not end normally)";
    return said;
}

class ReadOnlyStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slicefield-read-only-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / KeyValueStore::FILE_NAME).string();
        auto store = SqliteKeyValueStore::open(path);
        store->setIntegerForKey("coin", 120);
        store->setStringForKey("skindata", "1A1A0A");
        store->setBoolForKey("isExist", true);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // Opens the store in a child process as the game would, plays a change and ends; answers
    // what was wrong with what it read or said ("" when all was right).
    std::string openPlayAndEnd(bool asAnotherUser) const {
        const std::string file = path;
        return inAChild([file, asAnotherUser] {
            // Permissions do not hold for root: the child becomes a user they hold for.
            if (asAnotherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("no setuid");
            // The waits for a lock are asked for, not slept.
            testing_support::FaultyFileLayer layer;
            std::vector<std::string> lines;
            setLogSink([&lines](const std::string& line) { lines.push_back(line); });
            auto count = [&lines](const std::string& words) {
                int n = 0;
                for (const std::string& l : lines) n += l.find(words) != std::string::npos;
                return n;
            };
            {
                auto store = SqliteKeyValueStore::open(file);
                if (store->getIntegerForKey("coin", 0) != 120) return "coins read: " + std::to_string(store->getIntegerForKey("coin", 0));
                if (store->getStringForKey("skindata") != "1A1A0A") return "items read: " + store->getStringForKey("skindata");
                if (!store->getBoolForKey("isExist", false)) return std::string("read as a first launch");
                store->setIntegerForKey("coin", 130);
                store->flush();
                store->setIntegerForKey("classic_level", 3);
                store->flush();
                if (store->getIntegerForKey("coin", 0) != 130) return std::string("the game's own change was lost");
                if (count("nothing will be saved") != 1) return "the read-only warning, said " + std::to_string(count("nothing will be saved")) + " times";
            }
            if (count("2 changes could not be saved") != 1) {
                std::string all;
                for (const std::string& l : lines) all += l + "\n";
                return "no last word at the end:\n" + all;
            }
            return std::string();
        });
    }

    fs::path dir;
    std::string path;
};

TEST_F(ReadOnlyStore, AFolderOrFileThatCannotBeWrittenShowsTheProgressAndWritesNothing) {
    struct Case {
        const char* name;
        bool folder, file;
    };
    const Case cases[] = {{"the folder", true, false}, {"the folder and the file", true, true}, {"the file", false, true}};
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " cannot be written");
        if (c.file) fs::permissions(path, writable, fs::perm_options::remove);
        // Writable by anyone, or by no one: the game may run as another user than the test.
        fs::permissions(dir, writable, c.folder ? fs::perm_options::remove : fs::perm_options::add);
        const std::string before = contentsOf(path);
        EXPECT_EQ(openPlayAndEnd(true), "");
        EXPECT_TRUE(contentsOf(path) == before) << "the store file was changed";
        if (c.folder) EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a side file was made";
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
}

// The lock is held by this process, the store opened in another one, as the game would be.
TEST_F(ReadOnlyStore, AStoreAnotherProgramHoldsShowsTheProgressAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> (*hold)(const std::string& path);  // answers how to let go
    };
    const Case cases[] = {
        {"the store held with an exclusive lock",
         [](const std::string& path) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
             if (sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) ADD_FAILURE() << "no lock";
             return [other] { sqlite3_close(other); };
         }},
        {"a lock on the whole file",
         [](const std::string& path) -> std::function<void()> {
             const int fd = ::open(path.c_str(), O_RDWR);
             struct flock whole {};
             whole.l_type = F_WRLCK;
             whole.l_whence = SEEK_SET;
             if (fcntl(fd, F_SETLK, &whole) != 0) ADD_FAILURE() << "no lock";
             return [fd] { close(fd); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the lock is taken: closing any file of this process drops its locks on it.
        const std::string before = contentsOf(path);
        const std::function<void()> letGo = c.hold(path);
        EXPECT_EQ(openPlayAndEnd(false), "");
        EXPECT_TRUE(contentsOf(path) == before) << "the store file was changed";
        letGo();
    }
}

} // namespace
