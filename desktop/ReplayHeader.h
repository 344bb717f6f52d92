#pragma once
// The header of a replay: comment lines at the top of an input script that say what the run
// needs, besides its input, to come out the same as the game it was recorded from. Being
// comments, they are skipped by anything that reads the script as plain input.
//
//   # slicefield replay 1
//   # seed 4127730916
//   # size 405x720
//   # lang en
//   # start classic
//   # store begin 3
//   # store {"coin":120}
//   # store {"isExist":true}
//   # store {"skindata":"1A0A0A"}
//   # store end
//
// The first line that is not blank says the file is a replay and which version of the format
// it uses. Every value the header names is checked; other comment lines in it are free text.
// The store section holds every key of the store the game started with, one JSON object of one
// member a line, its JSON type the value's type (true/false a bool, a whole number an integer,
// a string a string), and says how many lines it has, so that a cut or edited section is found.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

namespace slicefield {

constexpr int kReplayVersion = 1;
// The game writes a few dozen keys; a store section that announces more than this was not
// recorded from it, and is refused before it can fill memory.
constexpr long kMostStoreKeys = 10000;

using StoreValues = std::map<std::string, eng::StoredValue>;

struct ReplayHeader {
    int version = kReplayVersion;
    std::optional<uint64_t> seed;
    int width = 0, height = 0;  // the frame in pixels; 0 when not recorded
    std::string lang;           // a language's code ("en") or empty
    std::string start;          // the screen opened after loading, or empty
    std::optional<StoreValues> store;
};

struct ReplayHeaderParse {
    std::optional<ReplayHeader> header;  // empty for a plain script
    std::string error;                   // "line N: ..." when the header is bad
};

// Reads the header at the top of a script; a script that does not start with the replay line
// has none.
ReplayHeaderParse parseReplayHeader(const std::string& scriptText);

// The header as the recorder writes it, one line each, ending with a newline.
std::string formatReplayHeader(const ReplayHeader& header);

} // namespace slicefield
