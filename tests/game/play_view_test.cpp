// The play field as the autoplayer reads it straight from the game says what the state dump
// says, frame by frame, through a cut and the slicers' use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/StateDump.h"
#include "game/modes/PlayFieldDump.h"
#include "game/modes/PlayFieldView.h"
#include "tests/support/JustThreeFixture.h"

namespace {

// Fills a PlayModeView and the JSON state dump with no frame run between them, then compares the
// two as JSON, so a mismatch means the two readers disagree and not that the game moved on. The
// cut test repeats this after each frame from the drop onwards.
class PlayViewTest : public testing_support::JustThreeFixture {
protected:
    // The view against this frame's dump.
    void expectViewMatchesDump() {
        PlayModeView view;
        ASSERT_TRUE(viewRunningPlayMode(view));
        const nlohmann::json dump = eng::makeStateDump();
        nlohmann::json fromView;
        writePlayField(view.field, fromView);
        for (const char* key : {"hud", "board", "balls"}) EXPECT_EQ(fromView[key], dump[key]) << key;
        // A fatal check, because the loop below indexes both lists with the same i.
        ASSERT_EQ(view.slicers.size(), dump["slicers"].size());
        for (std::size_t i = 0; i < view.slicers.size(); ++i) {
            nlohmann::json s = slicerDump(view.slicers[i]);
            // Whole objects are compared, so alive must be set before the check.
            s["alive"] = view.slicers[i].alive;
            EXPECT_EQ(s, dump["slicers"][i]) << "slicer " << i;
        }
        EXPECT_EQ(view.cutInProgress, dump["cutInProgress"].get<bool>());
        const nlohmann::json& mode = dump["justThree"];
        EXPECT_EQ(view.ready, mode["ready"].get<bool>());
        EXPECT_EQ(view.quickPrice, mode["quickPrice"].get<int>());
        EXPECT_EQ(view.garbagePrice, mode["garbagePrice"].get<int>());
    }
};

} // namespace

TEST_F(PlayViewTest, TheViewSaysWhatTheDumpSaysThroughACut) {
    startGame();
    expectViewMatchesDump();
    tryToDrag(home(0), eng::Vec2(board().getMidX(), board().getMidY()) - home(0));
    bool sawCut = false;
    for (int frame = 0; frame < 240; ++frame) {
        runFrames(1);
        PlayModeView view;
        viewRunningPlayMode(view);
        // Latched, since each frame's view is new and the cut may be over before the loop ends.
        sawCut = sawCut || view.cutInProgress;
        expectViewMatchesDump();
        // A fatal assertion in the helper returns only from the helper, so the loop has to stop
        // itself or repeat one mismatch for up to 240 frames.
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_TRUE(sawCut) << "the drop started a cut";
}

TEST_F(PlayViewTest, NoPlayModeNoView) {
    PlayModeView view;
    EXPECT_FALSE(viewRunningPlayMode(view));
}
