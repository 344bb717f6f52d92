#pragma once
// The base of every modal screen, shown on top of a scene or as a scene of its own: a dimmed
// layer over the whole screen that claims every touch, so nothing below it reacts while it is
// shown. It can hand the back key to its subclass, and it picks the dialogs' panel scale by
// the screen's shape.
#include "engine/core/Event.h"
#include "engine/nodes/Layer.h"

// The dimming of an overlay.
enum LAYER_ID {
    LAYER_DEFAULT = 0,  // black at alpha 180
    LAYER_PAUSED = 1,   // black at alpha 100: the board stays visible under the pause overlay
    LAYER_POPUP = 2,    // black at alpha 180
};

class BaseLayer : public eng::LayerColor {
public:
    // The dimming colour's alpha for an id.
    static uint8_t dimmingAlpha(LAYER_ID id);

    virtual bool init(LAYER_ID id);
    void onEnter() override;
    void onExit() override;
    // Claims every touch that starts anywhere; the overlay's own menus sit above it and are
    // asked first.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Sends key releases to onKeyReleased; only the screens that want the back key call it.
    void open_onKeyReleased();

    float getPanelScale() const { return _panelScale; }
    // The dimming's own alpha. It tints only the layer's fill: the layer's opacity stays
    // 255, so the dialog's pictures and texts on it are drawn at full strength.
    uint8_t getDimmingAlpha() const { return _dimmingAlpha; }
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, uint8_t displayedOpacity) override;
    std::string describe() const override { return "BaseLayer"; }

protected:
    // The scale the dialogs give their panels: 0.36, 0.39 or 0.43 by the screen ratio.
    float _panelScale = 0.43f;
    uint8_t _dimmingAlpha = 180;
};
