#pragma once
// The not-enough-coins dialog the shop shows when the player cannot afford an item. It offers
// free coins through a rewarded video, or asks for a rating instead on the requests where the
// data store says so.
#include "game/ui/BaseLayer.h"

namespace eng {
class Sprite;
}

class NoEnoughLayer : public BaseLayer {
public:
    static NoEnoughLayer* create();
    using BaseLayer::init;
    bool init() override;

    // A touch on the close area closes the dialog; every touch is claimed.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    void freeCoin();
    void closeCall();

    std::string describe() const override { return "NoEnoughLayer"; }

    // A nearly transparent copy of the close picture: a second touch area that closes.
    eng::Sprite* _closeSprite = nullptr;

private:
    bool _closed = false;
};
