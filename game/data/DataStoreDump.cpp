/*
 * Builds a JSON snapshot of the session fields and every stored key. Stored values are read
 * straight from the key-value store, not through GameDateManager's getters, because getCoin and
 * the selection getters repair a bad value and write it back; a dump shows the damage and leaves
 * it in place.
 */
#include "game/data/DataStoreDump.h"

#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/data/GameDateManager.h"

namespace {

enum class KeyType { Bool, Int, String };

// The type each key is written with; a key the game does not know is shown as text.
KeyType typeOf(const std::string& key) {
    // Built once, on the first call. A new stored key needs its row here, or it is dumped as text.
    static const std::map<std::string, KeyType> types = [] {
        std::map<std::string, KeyType> t = {
            {"isExist", KeyType::Bool},      {"firstGame", KeyType::Bool},   {"coin", KeyType::Int},
            {"skin", KeyType::Int},          {"slicer", KeyType::Int},       {"skindata", KeyType::String},
            {"slicerdata", KeyType::String}, {"rate", KeyType::Bool},        {"showvideos", KeyType::Int},
            {"buttonsound", KeyType::Bool},  {"language", KeyType::Int},
        };
        // Best-level keys come from the mode table, so a new mode's key is typed as an integer
        // without an edit here.
        for (const PlayMode& mode : kPlayModes) t[mode.bestLevelKey] = KeyType::Int;
        return t;
    }();
    auto it = types.find(key);
    return it == types.end() ? KeyType::String : it->second;
}

} // namespace

nlohmann::json dumpDataStore() {
    GameDateManager& data = *GameDateManager::getInstance();
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    nlohmann::json store = nlohmann::json::object();
    for (const std::string& key : kv.keys()) {
        switch (typeOf(key)) {
        case KeyType::Bool: store[key] = kv.getBoolForKey(key, false); break;
        case KeyType::Int: store[key] = kv.getIntegerForKey(key, 0); break;
        case KeyType::String: store[key] = kv.getStringForKey(key, ""); break;
        }
    }
    nlohmann::json out;
    out["screen"] = {{"current", static_cast<int>(data._curScreen)}, {"last", static_cast<int>(data._lastScreen)}};
    out["level"] = data._level;
    out["flags"] = {{"interstitialDue", data._interstitialDue}, {"backFromShop", data._backFromShop}};
    out["store"] = std::move(store);
    // The key is left out altogether when no video is awaited, so a reader must test for its
    // presence.
    if (data.isRewardedVideoPending())
        out["pendingVideo"] = data.isPendingVideoForLife() ? "life" : "coins";
    return out;
}
