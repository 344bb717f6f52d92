#pragma once
// The data store's part of a state dump: both screen codes, the level counter, both flags and
// every stored key with its value, typed as the game writes it.
#include <nlohmann/json.hpp>

// {"screen": {"current": 0, "last": 4}, "level": 3,
//  "flags": {"interstitialDue": false, "backFromShop": false},
//  "store": {"coin": 120, "isExist": true, "skindata": "1A0A…", …}}
// Keys are sorted, so the same state always gives the same text.
nlohmann::json dumpDataStore();
