#pragma once
// The checks of a headless run under --check: every frame's dump must keep the board's
// invariants, lives and coins are never negative, and the coins never fall unless the player
// has just touched something (a purchase is always a tap); at the end the store on disk must
// hold what the last dump showed.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/BoardInvariants.h"

namespace slicefield {

class RunChecks {
public:
    // `touched`: the frame had a touch or tap of the player's (this one or the two before).
    // Answers the rules this dump breaks.
    std::vector<std::string> check(const nlohmann::json& dump, bool touched);
    // The store the last dump showed against the store read back from `dataDir` (the program
    // has closed it); answers what differs.
    std::vector<std::string> checkStoreOnDisk(const std::string& dataDir) const;

private:
    BoardInvariants _board;
    long _coins = -1;
    nlohmann::json _lastStore;
};

} // namespace slicefield
