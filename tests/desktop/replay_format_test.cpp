// The replay file: what the recorder writes is what the script reader reads back, line for
// line and value for value, and a header the reader cannot trust is refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/BugReport.h"
#include "desktop/ReplayFile.h"
#include "desktop/ReplayHeader.h"
#include "desktop/ReplayRecorder.h"
#include "desktop/Script.h"

using namespace slicefield;
using eng::StoredValue;

namespace {

// Round trips come first: script commands and replay headers are built in memory, written as text
// by formatScriptCommand and formatReplayHeader, read back by parseScript and compared field by
// field. A table of damaged headers then pins the line number and the wording of each refusal.
// After that a ReplayRecorder is driven through writeTo, record, stepDone and finish, once against
// a real temporary file and once against a disk in memory that can run full, and what was stored
// is compared with the recorder's own text. The last test checks what saveBugReport leaves behind
// when the screenshot fails and when it succeeds.
ScriptCommand command(long frame, ScriptCommand::Kind kind) {
    ScriptCommand c;
    c.frame = frame;
    c.kind = kind;
    return c;
}

ScriptCommand at(long frame, ScriptCommand::Kind kind, float x, float y) {
    ScriptCommand c = command(frame, kind);
    c.x = x;
    c.y = y;
    return c;
}

// Binary mode keeps line ends untouched, so the result can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ReplayFormat, EveryCommandRoundTrips) {
    ScriptCommand reward = command(9, ScriptCommand::Kind::HostReward);
    reward.amount = -2147483647;
    ScriptCommand resize = command(10, ScriptCommand::Kind::Resize);
    // A lopsided size: if writer and reader disagreed on which number comes first, 1 and 16384
    // would come back swapped.
    resize.width = 1;
    resize.height = 16384;
    ScriptCommand shot = command(11, ScriptCommand::Kind::Screenshot);
    shot.file = "shots/a.png";
    // Shares frame 11 with the screenshot, so the comparison by index below also shows that two
    // commands on one frame keep their order.
    ScriptCommand dump = command(11, ScriptCommand::Kind::Dump);
    dump.file = "d.json";
    const std::vector<ScriptCommand> all = {
        at(0, ScriptCommand::Kind::TouchDown, 375, 167.4f),
        at(1, ScriptCommand::Kind::TouchMove, 0.01f, -12.5f),
        at(2, ScriptCommand::Kind::TouchUp, 749.99f, 1333.33f),
        at(3, ScriptCommand::Kind::Tap, -0.004f, 1e6f),
        command(4, ScriptCommand::Kind::KeyBack),
        command(5, ScriptCommand::Kind::HostVideoFailed),
        reward, resize, shot, dump,
        command(123456789, ScriptCommand::Kind::Quit),
    };
    std::string text;
    // The formatter returns a line without its newline, so the newline is added here.
    for (const auto& c : all) text += formatScriptCommand(c) + "\n";
    const ScriptParse back = parseScript(text);
    ASSERT_EQ(back.error, "") << text;
    // Must stop the test on a mismatch, because the loop indexes back.commands with positions
    // taken from all.
    ASSERT_EQ(back.commands.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ScriptCommand &a = all[i], &b = back.commands[i];
        // Prints the command's own line with a failure; the index alone would not say which
        // command broke.
        SCOPED_TRACE(formatScriptCommand(a));
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.kind, a.kind);
        // A point comes back as the recorder hands it to the game.
        EXPECT_EQ(b.x, designPointAsWritten(a.x));
        EXPECT_EQ(b.y, designPointAsWritten(a.y));
        // Amount, size and file are compared for every kind, so a command that uses none of them
        // must come back with the defaults it started with.
        EXPECT_EQ(b.amount, a.amount);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(b.file, a.file);
        // Written again, the line is the same: a replay of a replay is the replay.
        EXPECT_EQ(formatScriptCommand(b), formatScriptCommand(a));
    }
    // Digits the text does not keep are dropped: 167.4049 is written as 167.4 and so comes back as
    // 167.4. That is why the points above are compared through designPointAsWritten and not with
    // the raw input.
    EXPECT_EQ(designPointAsWritten(167.4049f), 167.4f);
    EXPECT_EQ(formatScriptCommand(all[0]), "0 touch-down 375 167.4");
}

TEST(ReplayFormat, TheHeaderAndEveryTypedStoreValueRoundTrip) {
    ReplayHeader h;
    // 2^63 - 1, the largest value a signed 64-bit integer holds, so a seed that passed through a
    // narrower type or a double would come back changed.
    h.seed = 9223372036854775807ull;
    h.width = 1080;
    h.height = 2340;
    h.lang = "zh";
    h.start = "justthree";
    // Each value is a kind, a number and a text; a bool keeps 1 or 0 in the number. "wide" is the
    // lowest 64-bit integer, spelled as a subtraction because 9223372036854775808 does not fit a
    // long long literal before the minus sign is applied.
    h.store = StoreValues{
        {"isExist", {StoredValue::Kind::Bool, 1, {}}},
        {"rate", {StoredValue::Kind::Bool, 0, {}}},
        {"coin", {StoredValue::Kind::Integer, 2147483647, {}}},
        {"wide", {StoredValue::Kind::Integer, -9223372036854775807LL - 1, {}}},
        {"empty", {StoredValue::Kind::String, 0, ""}},
        // Text that looks like a number or a bool stays text; quotes, '#', newlines and
        // non-Latin text survive.
        {"numberText", {StoredValue::Kind::String, 0, "12"}},
        {"boolText", {StoredValue::Kind::String, 0, "true"}},
        {"odd key # \"x\"", {StoredValue::Kind::String, 0, "a \"b\" # c\nd\\e 切片"}},
    };
    // One input line follows the header, so the command count below shows that no header line was
    // taken for input.
    const std::string text = formatReplayHeader(h) + "5 tap 1 2\n";
    const ScriptParse back = parseScript(text);
    ASSERT_EQ(back.error, "") << text;
    ASSERT_TRUE(back.replay.has_value());
    EXPECT_EQ(back.replay->version, kReplayVersion);
    EXPECT_EQ(back.replay->seed, h.seed);
    EXPECT_EQ(back.replay->width, 1080);
    EXPECT_EQ(back.replay->height, 2340);
    EXPECT_EQ(back.replay->lang, "zh");
    EXPECT_EQ(back.replay->start, "justthree");
    ASSERT_TRUE(back.replay->store.has_value());
    EXPECT_EQ(*back.replay->store, *h.store);
    EXPECT_EQ(back.commands.size(), 1u) << "the header is comments to the input";
    EXPECT_EQ(formatReplayHeader(*back.replay), formatReplayHeader(h));
}

TEST(ReplayFormat, APlainScriptHasNoHeaderAndAnEmptyStoreSectionIsAStore) {
    // Without the "# slicefield replay" line, "# seed 5" is an ordinary comment and sets nothing.
    EXPECT_FALSE(parseScript("# a drop\n# seed 5\n10 tap 1 2\n").replay.has_value());
    // The replay line may follow a blank line, seed, size, language and start may be missing, and
    // a comment that is no header line is let through. A section of 0 keys yields a store that is
    // present but empty, which differs from a replay with no store section at all.
    const ScriptParse empty = parseScript("\n# slicefield replay 1\n# store begin 0\n# store end\n# free text\n");
    ASSERT_EQ(empty.error, "");
    ASSERT_TRUE(empty.replay && empty.replay->store);
    EXPECT_TRUE(empty.replay->store->empty());
}

TEST(ReplayFormat, AHeaderThatCannotBeTrustedIsRefusedWithItsLine) {
    const std::string v1 = "# slicefield replay 1\n";
    const std::string begin1 = v1 + "# store begin 1\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"# slicefield replay 2\n10 tap 1 2\n", "line 1: replay version 2 is not one this program reads"},
        {"# slicefield replay\n", "line 1: the replay line wants a version"},
        {"# slicefield replay one\n", "line 1: the replay line wants a version"},
        {v1 + "# seed -4\n", "line 2: bad seed"},
        {v1 + "# seed 1\n# seed 2\n", "line 3: the seed is given twice"},
        {v1 + "# size 10x10\n", "line 2: bad size"},
        {v1 + "# lang fr\n", "line 2: bad language"},
        {v1 + "# start nowhere\n", "line 2: unknown start screen"},
        {begin1 + "# store {\"coin\": 12\n# store end\n", "line 3: damaged store section"},
        {begin1 + "# store {\"coin\": 1.5}\n# store end\n", "line 3: damaged store section: the value of \"coin\""},
        {begin1 + "# store {\"coin\": null}\n# store end\n", "line 3: damaged store section"},
        {begin1 + "# store {\"a\": 1, \"b\": 2}\n# store end\n", "line 3: damaged store section"},
        {begin1 + "# store [1]\n# store end\n", "line 3: damaged store section"},
        {begin1 + "# store end\n", "line 3: damaged store section: 0 keys where 1 were announced"},
        {v1 + "# store begin 2\n# store {\"a\": 1}\n# store {\"a\": 2}\n# store end\n", "line 4: damaged store section: \"a\" twice"},
        {v1 + "# store begin 1\n# store {\"coin\":1,\"coin\":2}\n# store end\n",
         "line 3: damaged store section: \"coin\" twice in one store line"},
        {begin1 + "# store {\"a\": 1}\n10 tap 1 2\n", "line 2: damaged store section: it has no \"# store end\" line"},
        {begin1 + "# store {\"a\": 1}\n", "line 2: damaged store section: it has no"},
        {begin1 + "# coin 5\n", "line 3: damaged store section: \"coin 5\" is not a store line"},
        {v1 + "# store {\"a\": 1}\n", "line 2: damaged store section: a store line outside"},
        {v1 + "# store begin x\n", "line 2: damaged store section"},
        // A section larger than any game writes is refused before it is read into memory.
        {v1 + "# store begin 10001\n", "line 2: damaged store section: 10001 keys; a game's store has at most 10000"},
        {begin1 + "# store {\"a\": 1}\n# store {\"b\": 1}\n# store end\n", "line 4: damaged store section: more keys than the 1"},
        {v1 + "# store begin 0\n# store end\n# store begin 0\n# store end\n", "line 4: damaged store section: a second"},
        // A replay comes from someone else's game: it may not write files.
        {v1 + "10 dump /tmp/x.json\n", "line 2: a replay holds input only"},
        {v1 + "10 screenshot x.png\n", "line 2: a replay holds input only"},
    };
    for (const auto& [text, error] : cases) {
        const ScriptParse s = parseScript(text);
        // rfind with position 0 matches only at the start of the string, so a case may give just
        // the opening words of a longer message.
        EXPECT_EQ(s.error.rfind(error, 0), 0u) << text << " -> " << s.error;
        // Input lines that are valid in themselves go too: the first case holds a good tap after
        // the bad version and must still yield no commands.
        EXPECT_TRUE(s.commands.empty()) << text;
    }
}

class Recorder : public ::testing::Test {
protected:
    // The running test's name is part of the path, so two tests of this fixture never write to the
    // same file.
    void SetUp() override {
        _path = (std::filesystem::temp_directory_path() /
                 ("slicefield-recorder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  ".txt"))
                    .string();
    }
    // Removing a file that was never created is not an error, which the test that records only in
    // memory relies on.
    void TearDown() override { std::filesystem::remove(_path); }
    std::string _path;
};

TEST_F(Recorder, TheFileIsWholeAndUpToDateAfterEverySecondOfPlay) {
    ReplayHeader h;
    h.seed = 3;
    h.store = StoreValues{{"coin", {StoredValue::Kind::Integer, 5, {}}}};
    ReplayRecorder rec(h);
    std::string error;
    ASSERT_TRUE(rec.writeTo(_path, error)) << error;
    EXPECT_EQ(readFile(_path), formatReplayHeader(h)) << "the header is on disk before the first step";

    rec.record(at(10, ScriptCommand::Kind::TouchDown, 100, 200));
    // Stops one step short of the interval, so the recorded line must still be waiting in memory;
    // the step after the loop is the one that writes it.
    for (long s = 1; s < ReplayRecorder::kStepsBetweenWrites; ++s) rec.stepDone(s);
    EXPECT_EQ(readFile(_path), formatReplayHeader(h)) << "written once a second, not at every line";
    rec.stepDone(ReplayRecorder::kStepsBetweenWrites);
    const std::string afterOneSecond = readFile(_path);
    EXPECT_EQ(afterOneSecond, formatReplayHeader(h) + "10 touch-down 100 200\n");
    // What a crash leaves behind replays: it reads as a whole script.
    EXPECT_EQ(parseScript(afterOneSecond).error, "");

    rec.record(command(70, ScriptCommand::Kind::KeyBack));
    // Taking this text must not end the recording: the quit at 75 appears only in the returned
    // copy, and the file further down ends with the quit at 80.
    EXPECT_EQ(rec.textEndingAt(75), afterOneSecond + "70 key back\n75 quit\n") << "a bug report ends where it was taken";
    // Writes the waiting key line and the quit at once, with no further stepDone.
    rec.finish(80);
    rec.record(command(90, ScriptCommand::Kind::KeyBack));  // after the end: not part of the game
    EXPECT_EQ(readFile(_path), afterOneSecond + "70 key back\n80 quit\n");
    EXPECT_EQ(rec.text(), readFile(_path));
}

TEST_F(Recorder, AFileThatCannotBeWrittenIsSaidAndTheRecordingGoesOnInMemory) {
    ReplayRecorder rec(ReplayHeader{});
    std::string error;
    EXPECT_FALSE(rec.writeTo("/nonexistent-folder/replay.txt", error));
    EXPECT_FALSE(error.empty());
    rec.record(command(1, ScriptCommand::Kind::KeyBack));
    // Searched for and not compared whole, because the header comes before these lines.
    EXPECT_NE(rec.textEndingAt(2).find("1 key back\n2 quit\n"), std::string::npos);
}

namespace {

// A disk with room for `room` bytes in all; the test keeps it to look at and to free room.
struct SmallDisk {
    std::string bytes;
    // The capacity of the whole disk, counted from offset 0, not the space still free.
    std::size_t room = 1 << 20;
};

// The recorder owns this file through a unique_ptr, so the disk is shared: the test can change its
// room during the recording and read its bytes after the recorder is gone.
class FileOnSmallDisk : public ReplayFile {
public:
    explicit FileOnSmallDisk(std::shared_ptr<SmallDisk> disk) : _disk(std::move(disk)) {}
    std::size_t writeAt(std::size_t offset, const char* data, std::size_t n) override {
        // With room for 110 bytes, a write of 40 at offset 100 stores 10. The comparison comes
        // before the subtraction because the sizes are unsigned and an offset past the room would
        // wrap to a huge number.
        const std::size_t fits = std::min(n, _disk->room > offset ? _disk->room - offset : 0);
        // Grown first, because replace throws for an offset past the end; after this it overwrites
        // in place and never changes the size.
        if (_disk->bytes.size() < offset + fits) _disk->bytes.resize(offset + fits);
        _disk->bytes.replace(offset, fits, data, fits);
        // A short count together with ENOSPC is how a write to a full disk looks to the caller.
        if (fits < n) errno = ENOSPC;
        return fits;
    }
    // The only way bytes leave this disk, since writeAt can only overwrite or grow.
    bool truncateTo(std::size_t size) override {
        _disk->bytes.resize(size);
        return true;
    }

private:
    std::shared_ptr<SmallDisk> _disk;
};

} // namespace

// The disk fills in the middle of a line: the file keeps only whole lines, so it always
// replays, and the rest goes out at the next second once there is room again.
TEST(RecorderOnAFullDisk, TheFileEndsOnAWholeLineAndCatchesUpWhenRoomReturns) {
    auto disk = std::make_shared<SmallDisk>();
    ReplayRecorder rec(ReplayHeader{});
    ASSERT_TRUE(rec.writeTo(std::make_unique<FileOnSmallDisk>(disk), "game.txt"));
    const std::string header = disk->bytes;
    ASSERT_FALSE(header.empty());

    disk->room = header.size() + 10;  // "10 touch-d"
    rec.record(at(10, ScriptCommand::Kind::TouchDown, 100, 200));
    rec.record(at(12, ScriptCommand::Kind::TouchUp, 100, 200));
    rec.stepDone(ReplayRecorder::kStepsBetweenWrites);
    // Ten bytes of the first line had room, yet none may remain: a partial line has to be taken
    // back off the file.
    EXPECT_EQ(disk->bytes, header);
    rec.record(command(70, ScriptCommand::Kind::KeyBack));
    rec.stepDone(2 * ReplayRecorder::kStepsBetweenWrites);
    EXPECT_EQ(disk->bytes, header);
    EXPECT_EQ(parseScript(disk->bytes).error, "");

    disk->room = 1 << 20;
    rec.stepDone(3 * ReplayRecorder::kStepsBetweenWrites);
    // Equality with the full text shows that the lines held back arrived once each and in order,
    // with no gap where the failed writes had been.
    EXPECT_EQ(disk->bytes, rec.text());
    // Touch down, touch up and the back key; there is no quit line because finish was not called.
    EXPECT_EQ(parseScript(disk->bytes).commands.size(), 3u);
}

TEST(RecorderOnAFullDisk, RoomThatReturnsOnlyAtTheEndStillGetsTheWholeGame) {
    auto disk = std::make_shared<SmallDisk>();
    std::string expected;
    {
        ReplayRecorder rec(ReplayHeader{});
        ASSERT_TRUE(rec.writeTo(std::make_unique<FileOnSmallDisk>(disk), "game.txt"));
        // Room for "5 k" only, so neither the key line nor the quit can be stored whole when
        // finish runs.
        disk->room = disk->bytes.size() + 3;
        rec.record(command(5, ScriptCommand::Kind::KeyBack));
        rec.finish(90);
        EXPECT_EQ(parseScript(disk->bytes).error, "");
        EXPECT_EQ(parseScript(disk->bytes).commands.size(), 0u);
        expected = rec.text();
        // No recorder method is called after the room returns, so only its destructor can bring
        // the file up to date. The expected text is copied out before that, while the recorder
        // still exists.
        disk->room = 1 << 20;
    }  // the window closes
    EXPECT_EQ(disk->bytes, expected);
    EXPECT_NE(expected.find("5 key back\n90 quit\n"), std::string::npos);
}

TEST(BugReportSaving, AReportThatCannotBeWrittenWholeLeavesNoFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "slicefield-bug-report-test";
    // Clears what an interrupted earlier run may have left, which would upset the emptiness check
    // below.
    std::filesystem::remove_all(dir);
    // The callback stands for taking the screenshot: it gets the path to write and returns whether
    // that worked.
    const BugReportResult r = saveBugReport(dir.string(), 0, "1 quit\n", "{}", [](const std::string&) { return false; });
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("screenshot.png"), std::string::npos) << r.error;
    // is_empty throws for a path that does not exist, so this also requires the parent folder to
    // remain while the report's own folder is gone.
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    // The same arguments with a callback that succeeds: the failed attempt must leave nothing that
    // blocks a second one.
    const BugReportResult saved = saveBugReport(dir.string(), 0, "1 quit\n", "{}", [](const std::string& p) {
        std::ofstream(p) << "png";
        return true;
    });
    EXPECT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(readFile(saved.folder + "/replay.txt"), "1 quit\n");
    std::filesystem::remove_all(dir);
}
