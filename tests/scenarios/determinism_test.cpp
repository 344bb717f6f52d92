// One game on every machine: the same seed and script give byte-identical dumps on the program
// built here and on the reference program, and the game of each replay ends on the dump whose
// hash the table pins (so a change to a rule shows up in review as an edited row). In a cross build the reference is the host's own
// build of the same source (x86-64 against aarch64 under the emulator), so a replay recorded on
// a phone replays on a desktop; in a native build it is a second run of the same program, which
// still catches a game that reads the clock, uninitialised memory or addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/Sha256.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Replay {
    std::string script;  // in tests/scenarios/replays/
    std::string start;
    int seed;
    long frames;
    long dumpEvery;
    std::string endHash;  // the first 12 hex digits of the SHA-256 of the end-of-run dump
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.script << " (" << r.start << ", seed " << r.seed << ")"; }

const std::string kReplayDir = std::string(SLICEFIELD_SOURCE_DIR) + "/tests/scenarios/replays/";

// The table of replays.json, which the browser build's test plays too: drags, taps and tools in
// every mode, and a long idle Trio run where a rounding difference in the bounces would have all
// the time it needs to grow.
std::vector<Replay> replays() {
    std::ifstream in(kReplayDir + "replays.json");
    const json table = json::parse(in, nullptr, false);
    std::vector<Replay> rows;
    if (!table.is_array()) return rows;
    for (const json& r : table)
        rows.push_back({r["script"], r["start"], r["seed"], r["frames"], r["dumpEvery"], r.value("endHash", "")});
    return rows;
}

TEST(DeterminismTable, HasARowForEveryMode) {
    std::set<std::string> modes;
    for (const Replay& r : replays()) modes.insert(r.start);
    EXPECT_EQ(modes, (std::set<std::string>{"classic", "tensec", "justthree", "trio"}));
}

std::string pinnedHash(const std::string& dump) { return testing_support::sha256Hex(dump).substr(0, 12); }

TEST(DeterminismTable, HashesAsSha256sumPrintsThem) {
    EXPECT_EQ(testing_support::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(testing_support::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(testing_support::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The README's table of replays quotes the pinned hashes; a row edited in one place and not
// the other fails here. Its rows look like
// | `classic_drops.txt` (what it plays) | 2,100 | `5899d5ab2c06` | `5899d5ab2c06` | `5899d5ab2c06` |
TEST(DeterminismTable, TheReadmeQuotesThePinnedHashes) {
    std::ifstream in(std::string(SLICEFIELD_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::vector<std::string>> quoted;
    const std::regex row(R"(^\| `([a-z_]+\.txt)` .*\| ([0-9,]+) \| `([0-9a-f]{12})` \| `([0-9a-f]{12})` \| `([0-9a-f]{12})` \|)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) quoted[m[1]] = {m[2], m[3], m[4], m[5]};
    }
    for (const Replay& r : replays()) {
        SCOPED_TRACE(r.script);
        ASSERT_EQ(r.endHash.size(), 12u) << "the row pins no hash";
        ASSERT_TRUE(quoted.count(r.script)) << "the README has no row for it";
        std::string frames = std::to_string(r.frames);
        for (int at = static_cast<int>(frames.size()) - 3; at > 0; at -= 3) frames.insert(at, ",");
        const std::vector<std::string>& q = quoted[r.script];
        EXPECT_EQ(q[0], frames);
        for (std::size_t i = 1; i < q.size(); ++i) EXPECT_EQ(q[i], r.endHash) << "column " << i;
    }
    EXPECT_EQ(quoted.size(), replays().size()) << "the README quotes a replay the table does not have";
}

struct Machine {
    const char* name;
    std::string program;  // the command that starts slicefield
};

class Determinism : public testing_support::ProgramRun, public ::testing::WithParamInterface<Replay> {
protected:
    Determinism() : ProgramRun("determinism") {}

    static std::vector<Machine> machines() {
        return {{SLICEFIELD_REFERENCE_NAME, SLICEFIELD_REFERENCE_PROGRAM},
                {SLICEFIELD_BUILD_NAME, std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR + "/slicefield"}};
    }

    static std::vector<long> dumpFrames(const Replay& r) {
        std::vector<long> frames;
        for (long f = r.dumpEvery; f < r.frames; f += r.dumpEvery) frames.push_back(f);
        return frames;
    }

    // The replay on one machine in its own folder; answers the dumps' texts in frame order, the
    // end-of-run dump last.
    std::vector<std::string> play(const Machine& m, const Replay& r, const std::string& folder) {
        const fs::path dir = path(folder);
        fs::create_directories(dir);
        std::ostringstream script;
        script << readFile(kReplayDir + r.script);
        std::vector<long> frames = dumpFrames(r);
        for (long f : frames) script << f << " dump " << (dir / (std::to_string(f) + ".json")).string() << "\n";
        std::ofstream(dir / "script.txt") << sortedByFrame(script.str());

        const std::string cmd = m.program + " --headless --quiet --data-dir " + (dir / "data").string() +
                                " --seed " + std::to_string(r.seed) + " --lang en --size 405x720 --start " + r.start + " --frames " +
                                std::to_string(r.frames) + " --script " + (dir / "script.txt").string() +
                                " --dump " + (dir / "end.json").string() + " 2>" + (dir / "stderr.txt").string() +
                                " >/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << m.name << ": " << cmd << "\n" << readFile((dir / "stderr.txt").string());

        std::vector<std::string> dumps;
        for (long f : frames) dumps.push_back(readFile((dir / (std::to_string(f) + ".json")).string()));
        dumps.push_back(readFile((dir / "end.json").string()));
        return dumps;
    }

    // Dump lines join the script's own, which must stay in frame order.
    static std::string sortedByFrame(const std::string& text) {
        std::vector<std::pair<long, std::string>> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            lines.emplace_back(std::stol(line), line);
        }
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (const auto& [frame, line] : lines) out += line + "\n";
        return out;
    }

    // Where two dumps first part: the JSON path of the first change, and both values there.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        const json ja = json::parse(a, nullptr, false), jb = json::parse(b, nullptr, false);
        if (ja.is_discarded() || jb.is_discarded()) return "a dump is not JSON";
        const json patch = json::diff(ja, jb);
        if (patch.empty()) return "same values, different bytes";
        const json::json_pointer at(patch[0]["path"].get<std::string>());
        std::string before = ja.contains(at) ? ja[at].dump() : "(none)";
        std::string after = jb.contains(at) ? jb[at].dump() : "(none)";
        return patch[0]["path"].get<std::string>() + ": " + before + " vs " + after;
    }
};

TEST_P(Determinism, EveryMachineWritesTheSameDumps) {
    const Replay& r = GetParam();
    const std::vector<Machine> ms = machines();
    const std::vector<std::string> reference = play(ms[0], r, "reference");
    const std::vector<long> frames = dumpFrames(r);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_TRUE(json::parse(reference[i], nullptr, false).contains("frame"))
            << ms[0].name << " wrote no dump " << (i < frames.size() ? "at frame " + std::to_string(frames[i]) : "at the end");
    }
    EXPECT_EQ(pinnedHash(reference.back()), r.endHash)
        << ms[0].name << " ends the replay on another game than the table pins; if a rule changed on purpose, "
        << "pin the new hash in replays.json and the README";
    for (std::size_t m = 1; m < ms.size(); ++m) {
        const std::vector<std::string> other = play(ms[m], r, "machine" + std::to_string(m));
        ASSERT_EQ(other.size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const std::string when = i < frames.size() ? "frame " + std::to_string(frames[i]) : "the end";
            ASSERT_TRUE(other[i] == reference[i]) << ms[m].name << " and " << ms[0].name << " part at " << when << ", "
                                                  << firstDifference(reference[i], other[i]);
        }
        EXPECT_EQ(pinnedHash(other.back()), r.endHash) << ms[m].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, Determinism, ::testing::ValuesIn(replays()),
                         [](const ::testing::TestParamInfo<Replay>& info) {
                             return info.param.script.substr(0, info.param.script.find('.'));
                         });

} // namespace
