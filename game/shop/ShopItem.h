#pragma once
// One cell of the shop's grids: a ball skin or a slicer over its selection frame, and, while
// the player does not own it, a price badge instead of the picture. The cell knows its price;
// the shop decides what a tap on it does.
//
// The cell is an empty sprite (no picture of its own); what it shows are its children. Its
// content is as wide as the badge and reaches from the badge's bottom to the frame's top.
#include "engine/nodes/Sprite.h"

class ShopItem : public eng::Sprite {
public:
    static constexpr int kBallSkins = 21;
    static constexpr int kSlicers = 15;
    // The selected frame breathes: up to this scale and back, each half this long.
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kSlicerIconScale = 0.8f;

    // Ball skin k costs 100 × (k + 1); slicer k costs 300 × k + 100.
    static int priceOf(int k, bool isBall);

    // Null when the cell cannot be made. A missing picture only leaves the cell without it.
    static ShopItem* create(int k, bool owned, bool isBall);
    using eng::Sprite::init;
    bool init(int k, bool owned, bool isBall);

    // Shows the cell as selected (the pulsing frame) or not (a still frame at scale 1); in
    // both cases as owned, so a cell just bought shows its picture and loses its badge.
    void selShow(bool selected);

    int getPrice() const { return _price; }
    bool isShownOwned() const;

    std::string describe() const override { return "ShopItem"; }

    eng::Sprite* _icon = nullptr;
    int _price = 0;
    eng::Sprite* _coinBadge = nullptr;
    eng::Sprite* _frame = nullptr;

private:
    void startPulse();
};
