#pragma once
// A scene that shows every node kind at work, for checking the renderer by eye (--sample).
#include "engine/nodes/Layer.h"

namespace eng {
class Scene;
}

namespace slicefield {

class SampleScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static SampleScene* create();
    bool init() override;
    std::string describe() const override { return "SampleScene"; }

private:
    void addBackdrop();
    void addSprites();
    void addLabels();
    void addProgressRings();
    void addDrawing();
    void addMenu();
    void addScrollView();
};

} // namespace slicefield
