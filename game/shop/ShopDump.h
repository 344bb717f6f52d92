#pragma once
// The shop's part of a state dump, while the shop is the running screen:
// "shop": {"tab": "balls", "coinLabel": "120", "listY": 312.5, "balls": [..], "slicers": [..]}
// where the lists give, per cell, whether it shows as owned.
#include <nlohmann/json.hpp>

// Adds the writer to every later dump (once; later calls change nothing).
void registerShopDump();
void writeShopDump(nlohmann::json& dump);
