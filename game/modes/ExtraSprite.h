#pragma once
// The big bonus picture of a big cut: the picture of the count of big cuts so far, enlarged in
// the middle of the screen, with "N / 3" under it.
#include "engine/nodes/Sprite.h"

class ExtraSprite : public eng::Sprite {
public:
    // Null (and a logged warning) when the picture for n is missing.
    static ExtraSprite* create(int n);
    bool init(int n);

    std::string describe() const override { return "ExtraSprite"; }

    // The text under the picture, "N / 3".
    static std::string countText(int n);

    static constexpr int kCountLabelTag = 1;

protected:
    ExtraSprite() = default;
    template <typename T, typename... Args>
    friend T* eng::createRef(Args&&... args);
};
