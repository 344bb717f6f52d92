#pragma once
// The game's persistent values (best levels, coins, skins, settings) in the engine's key-value
// store, and the per-run state the screens hand to each other. Every setter writes and flushes
// at once, so nothing needs saving on pause or exit; the setters of one player action that
// changes several keys (a purchase) run inside a SaveTogether and reach the disk as one.
//
// It also holds the one rewarded video the game may be waiting for, and hands the host's answer
// to the screen that asked for it, and to no other.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/PlayModes.h"

class GameScene;
class RewardedVideoListener;

class GameDateManager {
public:
    // A list of polygons, one per level: the outlines, or their four extreme points.
    using PieceList = std::vector<std::vector<eng::Vec2>>;

    // While one lives, the setters change the values at once but the flush waits for the
    // outermost one to end, which writes them all in one transaction: after a crash the store
    // holds all of them or none (never coins paid for an item not owned).
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    static constexpr int kBallSkinCount = 21;
    static constexpr int kSlicerCount = 15;

    // Coins added to a balance stop at the largest int instead of wrapping round to a debt.
    static int addCoins(int balance, long long amount);

    static GameDateManager* getInstance();
    // Deletes the instance and clears the pointer; the next getInstance() makes a fresh one.
    static void DestorySelf();
    // True while an instance exists (does not create one).
    static bool hasInstance();

    // --- persistent values ----------------------------------------------------------
    bool getFirstGame();
    void firstGame(bool pending);
    int getClassicLevel();
    void setClassicLevel(int level);
    int getTenSecLevel();
    void setTenSecLevel(int level);
    int getJustThreeLevel();
    void setJustThreeLevel(int level);
    int getTrioLevel();
    void setTrioLevel(int level);
    // A play mode's best level (0, and nothing written, for a code that is not a play mode).
    int bestLevel(GAME_MODE mode);
    void setBestLevel(GAME_MODE mode, int level);
    int getCoin();
    void setCoin(int coins);
    int getSelectedSkin();
    void setSelectedSkin(int index);
    int getSelectedSlicer();
    void setSelectedSlicer(int index);
    std::string getSkinData();
    void setSkinData(const std::string& data);
    void initSkinData();
    std::string getSlicerData();
    void setSlicerData(const std::string& data);
    void initSlicerData();
    bool getRate();
    void setRate(bool rated);
    int getShowVideo_count();
    void setShowVideo_count(int count);
    bool getButtonSound();
    void setButtonSound(bool on);
    int getCurLanguage();
    void setCurLanguage(int language);
    void pushFlush();

    // Counts a free-coins video request; false on the 3rd, 10th and 20th request while the
    // player has not rated the game (the caller then shows the rate dialog instead).
    bool isRated();
    // Sends the best level of a play mode to the host's leaderboard; other codes send nothing.
    void submitScore(GAME_MODE mode);
    // Where scores go: the bridge to the host sits above the store, so it plugs itself in here
    // when a host is set, and the store never includes it.
    using ScoreSender = std::function<void(int leaderboard, int score)>;
    static void setScoreSender(ScoreSender sender);

    void setGameScene(GameScene* scene) { _gameScene = scene; }
    GameScene* getGameScene() const { return _gameScene; }

    // Keeps copies of a finished game's piece lists, so the end screen can be rebuilt later.
    void save_moreLayerData(const PieceList& outlines, const PieceList& extremes);

    // First-launch defaults (once per install) and the per-run reset (every start).
    void initDate();

    // --- rewarded videos ------------------------------------------------------------
    // A screen that can take answers registers under its screen code (one per code; a new
    // registration replaces the old one). Unregistering also drops a request it made.
    void setRewardedVideoListener(GAME_MODE code, RewardedVideoListener* listener);
    void removeRewardedVideoListener(RewardedVideoListener* listener);
    RewardedVideoListener* getRewardedVideoListener(GAME_MODE code) const;

    // Records a request made by the current screen (forLife: an extra life, else coins).
    // Answers false, changing nothing, while another request is pending.
    bool requestRewardedVideo(bool forLife);
    bool isRewardedVideoPending() const { return _pendingVideo.has_value(); }
    // Whether the pending request is for a life (meaningless when none is pending).
    bool isPendingVideoForLife() const { return _pendingVideo && _pendingVideo->forLife; }

    // The host's answers (main thread). Each consumes the pending request; an answer that
    // matches no pending request, or whose screen has gone, is ignored with a log line.
    void showVideo_coin(int n);
    void resumeVideoFaid();

    // The largest coin reward a single video may bring; larger (or non-positive) amounts are
    // treated as a faulty answer.
    static constexpr int kMaxVideoCoins = 100000;

    // --- per-run state (read and written directly by the screens) --------------------
    GameScene* _gameScene = nullptr;
    GAME_MODE _curScreen = MODE_NONE;
    GAME_MODE _lastScreen = MODE_NONE;
    int _level = 0;
    PieceList _savedOutlineList;
    PieceList _savedExtremesList;
    float _screenRatio = 0.0f;
    bool _interstitialDue = false;
    // The finished game's interstitial was asked for: the end screen rebuilt after a visit to
    // the shop asks for none again. A new game clears it with the due flag.
    bool _interstitialShown = false;
    bool _backFromShop = false;

private:
    static ScoreSender& scoreSender();
    GameDateManager() = default;

    struct Registration {
        RewardedVideoListener* listener = nullptr;
        unsigned serial = 0;  // tells a screen from a later one at the same code
    };
    struct VideoRequest {
        bool forLife = false;
        GAME_MODE screen = MODE_NONE;
        unsigned serial = 0;  // of the registration current when it was asked
    };
    // The listener that should take an answer to the pending request, or null (logged).
    RewardedVideoListener* takePendingVideo(const char* answer, VideoRequest& request);

    std::map<int, Registration> _videoListeners;
    unsigned _nextSerial = 1;
    std::optional<VideoRequest> _pendingVideo;
};
