#pragma once
// The request to rate the game, shown over the current screen instead of a free-coins video
// on the 3rd, 10th and 20th request until the player has rated. Rating stores that the
// player did; closing leaves it unrated, so the request comes back at the next of those counts.
#include "game/ui/BaseLayer.h"

class RateLayer : public BaseLayer {
public:
    static constexpr int kTag = 1230;

    static RateLayer* create();
    using BaseLayer::init;
    bool init() override;

    void rateCall();
    void closeCall();

    std::string describe() const override { return "RateLayer"; }

private:
    bool _closed = false;
};
