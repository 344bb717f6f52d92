#pragma once
// The small strip that shows how far a best level has come within its block of 15 levels,
// with the levels 5, 10 and 15 into the block as marks. The fill runs on a scale of 20
// levels, so it never passes 0.7 of the strip and the marks stand near 5, 10 and 15.
#include <array>

#include "engine/nodes/Sprite.h"
#include "game/data/GameMode.h"

namespace eng {
class Label;
}

// What the strip shows for a best level.
struct PassingMarks {
    std::array<int, 3> marks;  // base + 5, base + 10, base + 15 (base: the block's first level)
    float fraction;            // (best mod 15) / 20
};
// The last best level whose marks the strip draws (its marks 9980, 9985 and 9990).
constexpr int kMostShownLevel = 9989;
PassingMarks passingMarksFor(int bestLevel);

class PassingProgressItem : public eng::Sprite {
public:
    static constexpr float kItemScale = 0.65f;

    // On the main menu the strip shows `mode`'s best level; anywhere else the best level of
    // the game that has just ended (the previous-screen code), whatever `mode` is.
    static PassingProgressItem* create(GAME_MODE mode);
    // The strip of `mode`'s best level wherever it is shown (the end screen's, for its game).
    static PassingProgressItem* createForMode(GAME_MODE mode);
    using eng::Sprite::init;
    bool init(GAME_MODE mode);
    bool initWithBestLevel(int bestLevel);

    // The best level the strip shows.
    int shownBestLevel() const { return _bestLevel; }
    float getFraction() const { return _fraction; }
    eng::Sprite* getFill() const { return _fill; }
    eng::Label* getMark(int i) const { return _marks[i]; }

    std::string describe() const override { return "PassingProgressItem"; }

    float _fraction = 0;

private:
    int _bestLevel = 0;
    eng::Sprite* _fill = nullptr;
    std::array<eng::Label*, 3> _marks{};
};
