#pragma once
// The first screen: a ring turns while the two atlases load on the loader thread; when both
// are in, the data store, the sounds and the selected slicer's picture are prepared, and half
// a second later the game moves on (help on a first launch, the main menu otherwise).
//
// The ring never runs backwards, and the switch does not wait for it. An atlas that fails to
// load counts as loaded (with a warning): the game goes on without its pictures rather than
// waiting for ever.
#include <string>

#include "engine/nodes/Layer.h"

namespace eng {
class ProgressTimer;
class Scene;
class Texture2D;
} // namespace eng

class LoadingScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static LoadingScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // One asynchronous image has finished (texture null when it failed).
    void loadResource(eng::Texture2D* texture);
    void loadSlicers();
    void start(float dt);

    std::string describe() const override { return "LoadingScene"; }

    // The ring's time base grows to the loading time when loading takes longer.
    static constexpr float kInitialDuration = 5.0f;
    // The ring is full after about 30 % of the time base.
    static constexpr float kRingFactor = 334.0f;
    static constexpr float kHandOverDelay = 0.5f;

    eng::ProgressTimer* _progress = nullptr;
    std::string _captionFile;  // the loading caption in the language played
    long _startSeconds = 0;
    float _duration = kInitialDuration;
    float _elapsed = 0;
    float _shownPercent = 0;
    int _loadedCount = 0;

private:
    // Whole seconds of the game's clock (the frames run so far), never the wall clock, so a
    // headless run gives the same result every time.
    static long clockSeconds();
};
