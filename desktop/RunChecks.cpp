/*
 * Looks for broken rules in the state dumps of a run and answers each as a sentence; an empty list
 * means that none was found. A dump goes to the board's checks first, then its HUD numbers and
 * stored coins are tested. The last store seen and its coins are kept between calls, for comparing
 * coins with the next dump and the store with what is on disk.
 */
#include "desktop/RunChecks.h"

#include <climits>
#include <cstdlib>

#include "engine/storage/KeyValueStore.h"

namespace slicefield {

namespace {

// A HUD number ("3", "120"); an empty or non-numeric text says nothing.
bool hudNumber(const nlohmann::json& hud, const char* key, long& out) {
    if (!hud.contains(key) || !hud[key].is_string()) return false;
    const std::string s = hud[key];
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" is refused.
    return end && *end == '\0';
}

} // namespace

std::vector<std::string> RunChecks::check(const nlohmann::json& dump, bool touched) {
    std::vector<std::string> broken = _board.check(dump);
    if (dump.contains("hud")) {
        long n = 0;
        if (hudNumber(dump["hud"], "lives", n) && n < 0) broken.push_back("the lives shown are " + std::to_string(n));
        if (hudNumber(dump["hud"], "coins", n) && n < 0) broken.push_back("the coins shown are " + std::to_string(n));
    }
    if (dump.contains("store")) {
        _lastStore = dump["store"];
        const long coins = dump["store"].value("coin", 0L);
        if (coins < 0) broken.push_back("the stored coins are " + std::to_string(coins));
        // A fall from 120 to 100 counts as broken unless touched is set; a negative earlier amount
        // is not compared.
        if (_coins >= 0 && coins < _coins && !touched)
            broken.push_back("the coins fell from " + std::to_string(_coins) + " to " + std::to_string(coins) +
                             " with no purchase");
        _coins = coins;
    }
    return broken;
}

std::vector<std::string> RunChecks::checkStoreOnDisk(const std::string& dataDir) const {
    std::vector<std::string> broken;
    if (!_lastStore.is_object()) return broken;
    eng::KeyValueStore::open(dataDir);
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    for (const auto& [key, value] : _lastStore.items()) {
        nlohmann::json onDisk;
        // Each default differs from the dumped value, so a key that is lacking on disk reads back
        // wrong and is reported instead of passing.
        if (value.is_boolean()) onDisk = kv.getBoolForKey(key, !value.get<bool>());
        else if (value.is_number_integer()) {
            // A default that differs from the value, whatever the value (the largest int too).
            const int v = value.get<int>();
            onDisk = kv.getIntegerForKey(key, v == INT_MAX ? v - 1 : v + 1);
        }
        else onDisk = kv.getStringForKey(key, value.is_string() ? value.get<std::string>() + "?" : "?");
        if (onDisk != value) broken.push_back("the store on disk has " + key + " = " + onDisk.dump() + ", the dump " + value.dump());
    }
    eng::KeyValueStore::setInstance(nullptr);
    return broken;
}

} // namespace slicefield
