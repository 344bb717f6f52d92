/*
 * Keeps the game's saved values and session state behind one object created on first use. Saved
 * values are read from the key-value store at each call, not cached here; a setter writes its key
 * and flushes through pushFlush, unless a SaveTogether scope is open. Rewarded videos run as
 * request and answer: a screen registers a listener, requestRewardedVideo records who asked, and
 * showVideo_coin or resumeVideoFaid takes that request and calls the listener if the same
 * registration still stands. Nothing here locks, so calls from other threads must first be handed
 * to the main thread.
 */
#include "game/data/GameDateManager.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/OwnershipString.h"
#include "game/data/RewardedVideoListener.h"

namespace {

GameDateManager* g_instance = nullptr;
// Counts nested scopes: the flush comes when the outermost one closes and the count returns to 0.
int g_savingTogether = 0;  // SaveTogether scopes open now

eng::KeyValueStore& store() { return eng::KeyValueStore::getInstance(); }

} // namespace

GameDateManager::SaveTogether::SaveTogether() { ++g_savingTogether; }

GameDateManager::SaveTogether::~SaveTogether() {
    if (--g_savingTogether == 0) store().flush();
}

int GameDateManager::addCoins(int balance, long long amount) {
    // The sum is made in long long so that it can pass the int range and be clamped: a balance of
    // 2147483647 plus 5 gives 2147483652, which is returned as 2147483647.
    const long long sum = static_cast<long long>(balance) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

GameDateManager* GameDateManager::getInstance() {
    if (!g_instance) g_instance = new GameDateManager();
    return g_instance;
}

// Listeners, a pending video request and the session fields go with the object; the stored values
// stay, and the next getInstance starts a new one.
void GameDateManager::DestorySelf() {
    delete g_instance;
    g_instance = nullptr;
}

bool GameDateManager::hasInstance() { return g_instance != nullptr; }

// --- persistent values -----------------------------------------------------------------

bool GameDateManager::getFirstGame() { return store().getBoolForKey("firstGame", false); }
void GameDateManager::firstGame(bool pending) { store().setBoolForKey("firstGame", pending); pushFlush(); }

// The best levels live under each mode's own key (its row in PlayModes.h).
int GameDateManager::bestLevel(GAME_MODE mode) {
    // A code without a row, such as MODE_NONE, has no key: it reads as level 0 here, and
    // setBestLevel ignores it.
    const PlayMode* row = findPlayMode(mode);
    return row ? store().getIntegerForKey(row->bestLevelKey, 0) : 0;
}

void GameDateManager::setBestLevel(GAME_MODE mode, int level) {
    const PlayMode* row = findPlayMode(mode);
    if (!row) return;
    // The level is stored as given, with no comparison to the old one, so a caller must check
    // first that it is a better result.
    store().setIntegerForKey(row->bestLevelKey, level);
    pushFlush();
}

int GameDateManager::getClassicLevel() { return bestLevel(MODE_CLASSIC); }
void GameDateManager::setClassicLevel(int level) { setBestLevel(MODE_CLASSIC, level); }
int GameDateManager::getTenSecLevel() { return bestLevel(MODE_TEN_SECOND); }
void GameDateManager::setTenSecLevel(int level) { setBestLevel(MODE_TEN_SECOND, level); }
int GameDateManager::getJustThreeLevel() { return bestLevel(MODE_JUST_THREE); }
void GameDateManager::setJustThreeLevel(int level) { setBestLevel(MODE_JUST_THREE, level); }
int GameDateManager::getTrioLevel() { return bestLevel(MODE_TRIO); }
void GameDateManager::setTrioLevel(int level) { setBestLevel(MODE_TRIO, level); }

namespace {
// A stored value no game could have written (a damaged store, a hand-edited replay) is read as
// the free default, which is written back so the store is whole again.
int repairedToZero(const char* key) {
    // This flushes directly rather than through pushFlush, so a repair is saved at once even
    // inside a SaveTogether scope.
    store().setIntegerForKey(key, 0);
    store().flush();
    return 0;
}

// A stored selection outside its list would draw a picture that does not exist.
int selectionIn(const char* key, int count) {
    const int index = store().getIntegerForKey(key, 0);
    // Valid indexes run from 0 to count - 1: with 8 items, 7 is kept, while 8 and -1 are both
    // reset to 0.
    if (index >= 0 && index < count) return index;
    eng::logWarning("store: the stored \"%s\" %d is not one of the %d items; using item 0", key, index, count);
    return repairedToZero(key);
}
} // namespace

// No play or purchase takes a balance below 0, so a negative one is damage, not a debt.
int GameDateManager::getCoin() {
    const int coins = store().getIntegerForKey("coin", 0);
    if (coins >= 0) return coins;
    eng::logWarning("store: the stored \"coin\" %d is below 0; using 0", coins);
    return repairedToZero("coin");
}
void GameDateManager::setCoin(int coins) { store().setIntegerForKey("coin", coins); pushFlush(); }

int GameDateManager::getSelectedSkin() { return selectionIn("skin", kBallSkinCount); }
void GameDateManager::setSelectedSkin(int index) { store().setIntegerForKey("skin", index); pushFlush(); }

int GameDateManager::getSelectedSlicer() { return selectionIn("slicer", kSlicerCount); }
void GameDateManager::setSelectedSlicer(int index) { store().setIntegerForKey("slicer", index); pushFlush(); }

std::string GameDateManager::getSkinData() { return store().getStringForKey("skindata", ""); }
void GameDateManager::setSkinData(const std::string& data) { store().setStringForKey("skindata", data); pushFlush(); }
void GameDateManager::initSkinData() { setSkinData(defaultOwnershipString(kBallSkinCount)); }

std::string GameDateManager::getSlicerData() { return store().getStringForKey("slicerdata", ""); }
void GameDateManager::setSlicerData(const std::string& data) { store().setStringForKey("slicerdata", data); pushFlush(); }
void GameDateManager::initSlicerData() { setSlicerData(defaultOwnershipString(kSlicerCount)); }

bool GameDateManager::getRate() { return store().getBoolForKey("rate", false); }
void GameDateManager::setRate(bool rated) { store().setBoolForKey("rate", rated); pushFlush(); }

int GameDateManager::getShowVideo_count() { return store().getIntegerForKey("showvideos", 0); }
void GameDateManager::setShowVideo_count(int count) { store().setIntegerForKey("showvideos", count); pushFlush(); }

// Sound counts as on until a setting has been stored.
bool GameDateManager::getButtonSound() { return store().getBoolForKey("buttonsound", true); }
void GameDateManager::setButtonSound(bool on) { store().setBoolForKey("buttonsound", on); pushFlush(); }

// An unset language reads as 0, the setting for Chinese, so the device's language has to be stored
// before the first screen asks.
int GameDateManager::getCurLanguage() { return store().getIntegerForKey("language", 0); }
void GameDateManager::setCurLanguage(int language) { store().setIntegerForKey("language", language); pushFlush(); }

// Setters end here instead of flushing themselves, which is what lets SaveTogether turn many
// writes into one flush.
void GameDateManager::pushFlush() {
    if (g_savingTogether == 0) store().flush();
}

// --- rules over the values ---------------------------------------------------------------

bool GameDateManager::isRated() {
    // n is the count before this request: the third request reads 2, stores 3 and returns false
    // unless the player has rated. The count is saved before the rating is looked at, so it keeps
    // rising for players who have rated, and each call counts as a request; do not call this
    // merely to query.
    const int n = getShowVideo_count();
    // The count stops at the largest int rather than wrapping round to a negative one.
    setShowVideo_count(n == INT_MAX ? n : n + 1);
    if (getRate()) return true;
    // The 3rd, 10th and 20th request ask for a rating instead of playing a video.
    return !(n == 2 || n == 9 || n == 19);
}

void GameDateManager::submitScore(GAME_MODE mode) {
    const PlayMode* row = findPlayMode(mode);
    if (!row) return;
    // The stored best is sent, not the level just played, so a new best must be saved with
    // setBestLevel before this call.
    const int best = bestLevel(mode);
    if (scoreSender()) scoreSender()(row->leaderboard(), best);
    else eng::log("scores: no host was ever set; submitScore ignored");
}

// The sender lives in a function static, outside the instance, so it survives DestorySelf and can
// be set before the manager exists.
GameDateManager::ScoreSender& GameDateManager::scoreSender() {
    static ScoreSender sender;
    return sender;
}

void GameDateManager::setScoreSender(ScoreSender sender) { scoreSender() = std::move(sender); }

// Replaces both saved lists in memory; nothing goes to the store, and initDate empties them.
void GameDateManager::save_moreLayerData(const PieceList& outlines, const PieceList& extremes) {
    _savedOutlineList = outlines;
    _savedExtremesList = extremes;
}

void GameDateManager::initDate() {
    // Existing saves skip this block, so a default added here reaches new players alone; for older
    // saves the getter's own default applies.
    if (!store().getBoolForKey("isExist", false)) {
        // While this scope is open the setters' flushes do nothing; one flush follows at the
        // closing brace, after isExist is set, or later if an outer scope is still open.
        SaveTogether firstLaunch;
        initSkinData();
        initSlicerData();
        setSelectedSkin(0);
        setSelectedSlicer(0);
        setRate(false);
        setShowVideo_count(0);
        setCoin(0);
        firstGame(true);
        // The defaults and the marker are written together; were they ever apart, a first
        // launch cut short would write the defaults again rather than leave them missing.
        store().setBoolForKey("isExist", true);
    }
    // The session fields are reset on every call, first launch or not. Registered listeners and a
    // pending video request are left alone.
    _curScreen = MODE_NONE;
    _lastScreen = MODE_NONE;
    _savedOutlineList.clear();
    _savedExtremesList.clear();
    _level = 0;
    _backFromShop = false;
    _interstitialDue = false;
    _interstitialShown = false;
}

// --- rewarded videos ----------------------------------------------------------------------

void GameDateManager::setRewardedVideoListener(GAME_MODE code, RewardedVideoListener* listener) {
    if (!listener) return;
    auto same = _videoListeners.find(code);
    // Registering the same pair again must keep its serial; a new one would make the screen's own
    // pending request look like a stranger's.
    if (same != _videoListeners.end() && same->second.listener == listener) return;
    removeRewardedVideoListener(listener);  // one code per listener
    auto existing = _videoListeners.find(code);
    // Another listener is taking over this code. If the old one's request is pending, it is
    // dropped so the newcomer is not given a reward it did not ask for.
    if (existing != _videoListeners.end() && _pendingVideo && _pendingVideo->serial == existing->second.serial) {
        eng::log("rewarded video: the screen that asked has been replaced; its request is dropped");
        _pendingVideo.reset();
    }
    // A fresh serial tells two registrations apart even when they share a screen code or a
    // listener address. The pointer is not owned, so a listener must be removed before it is
    // destroyed.
    _videoListeners[code] = Registration{listener, _nextSerial++};
}

void GameDateManager::removeRewardedVideoListener(RewardedVideoListener* listener) {
    for (auto it = _videoListeners.begin(); it != _videoListeners.end();) {
        if (it->second.listener != listener) { ++it; continue; }
        if (_pendingVideo && _pendingVideo->serial == it->second.serial) {
            eng::log("rewarded video: the screen that asked has gone; its request is dropped");
            _pendingVideo.reset();
        }
        // erase returns the next valid iterator, which is why the loop header does not advance it.
        it = _videoListeners.erase(it);
    }
}

RewardedVideoListener* GameDateManager::getRewardedVideoListener(GAME_MODE code) const {
    auto it = _videoListeners.find(code);
    return it == _videoListeners.end() ? nullptr : it->second.listener;
}

bool GameDateManager::requestRewardedVideo(bool forLife) {
    if (_pendingVideo) {
        eng::log("rewarded video: a request is already pending; the new one (%s) is ignored",
                 forLife ? "life" : "coins");
        return false;
    }
    // The request is tied to _curScreen, so a screen must have set that code and registered under
    // it before asking.
    auto it = _videoListeners.find(_curScreen);
    // Serial 0 records that nobody was registered. Such a request still blocks others until an
    // answer arrives, and takePendingVideo then refuses that answer.
    const unsigned serial = it == _videoListeners.end() ? 0 : it->second.serial;
    _pendingVideo = VideoRequest{forLife, _curScreen, serial};
    return true;
}

RewardedVideoListener* GameDateManager::takePendingVideo(const char* answer, VideoRequest& request) {
    if (!_pendingVideo) {
        eng::log("rewarded video: answer '%s' matches no pending request; ignored", answer);
        return nullptr;
    }
    request = *_pendingVideo;
    // The request is cleared before the checks, so a refused answer also makes room for the next
    // request, and a listener may ask for another video from inside its callback.
    _pendingVideo.reset();
    auto it = _videoListeners.find(request.screen);
    // A listener can stay registered after _curScreen has moved on, so the screen code is compared
    // as well as the serial.
    if (request.screen != _curScreen || request.serial == 0 || it == _videoListeners.end() ||
        it->second.serial != request.serial) {
        eng::log("rewarded video: answer '%s' came after the %s screen that asked had gone; ignored",
                 answer, gameModeName(request.screen));
        return nullptr;
    }
    return it->second.listener;
}

void GameDateManager::showVideo_coin(int n) {
    VideoRequest request;
    RewardedVideoListener* listener = takePendingVideo("reward earned", request);
    if (!listener) return;
    if (request.forLife) {
        // A life makes sense only in a play mode, and n is ignored for it. The request has been
        // used up even if the screen is not one.
        if (isPlayMode(request.screen)) listener->extraLife_Resume();
        return;
    }
    if (request.screen != MODE_SHOP) return;
    // Both ends are accepted: 1 and kMaxVideoCoins are paid, 0 and kMaxVideoCoins + 1 are not. The
    // number comes from the host, so it is checked before it reaches the balance.
    if (n < 1 || n > kMaxVideoCoins) {
        eng::log("rewarded video: a reward of %d coins is out of range; ignored", n);
        return;
    }
    listener->showVideo_call(n);
}

void GameDateManager::resumeVideoFaid() {
    VideoRequest request;
    RewardedVideoListener* listener = takePendingVideo("not completed", request);
    if (!listener) return;
    // Only a play mode waiting for a life has to be told, through endCall. A failed coin video
    // just clears the request, leaving the shop as it was.
    if (request.forLife && isPlayMode(request.screen)) listener->endCall();
}
