#pragma once
// The base of every screen on which the board is shown (the play scenes and the main menu):
// the board size rule, the key and touch wiring and the scene factory.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

class BaseGameLayer : public eng::Layer {
public:
    // The layer, and the board ratio r by the screen ratio: 0.36 below 1.4, 0.39 below 1.67,
    // else 0.43.
    bool init() override;
    // A new scene with a physics world.
    static eng::Scene* CreateScene();

    void onEnter() override;
    // Touches start once the screen has faded in.
    void onEnterTransitionDidFinish() override;
    // Every listener of this layer goes with it.
    void onExit() override;

    // A keyboard listener whose key-released callback is the virtual onKeyReleased.
    void open_onKeyReleased();
    // A swallowing one-by-one touch listener calling the virtual touch handlers.
    void openTouch();

    float _boardRatio = 0; // half the board side as a share of the visible width
};
