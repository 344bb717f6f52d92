// The selected slicer's picture becomes the frame "slicer<index>": four squares side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/common/LoadSlicer.h"

namespace {

// Points the file search at a private folder, so a picture is found only if the test wrote it.
// Search paths and both caches are shared by the whole process, so they are put back or emptied
// afterwards.
class LoadSlicer : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        _dir = std::filesystem::temp_directory_path() / ("slicefield-slicer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        _savedPaths = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({_dir.string()});
        // A frame left by an earlier test could satisfy a lookup here, or break the check for a
        // missing picture.
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_dir);
        // No frame ever ran: what the test made and handed to the release pool goes now.
        eng::AutoreleasePool::instance().drain();
    }
    // Writes a uniform picture of four bytes per pixel; 720 by 180 needs 518,400 bytes.
    void writePicture(const std::string& name, int width, int height) {
        eng::Image image;
        ASSERT_TRUE(image.initWithRGBA(width, height, std::vector<unsigned char>(width * height * 4, 200)));
        ASSERT_TRUE(image.savePNG((_dir / name).string()));
    }
    std::filesystem::path _dir;
    std::vector<std::string> _savedPaths;
};

TEST_F(LoadSlicer, RegistersTheFourSquaresOfThePictureUnderItsIndex) {
    writePicture("slicer_3.png", 720, 180);
    Common::loadSlicer(180, 3);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("slicer3");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().origin.x, 0);
    EXPECT_EQ(frame->getRect().origin.y, 0);
    EXPECT_EQ(frame->getRect().size.width, 720);
    EXPECT_EQ(frame->getRect().size.height, 180);
    // The texture is cached under the resolved full path, not under the short file name.
    EXPECT_EQ(frame->getTexture(), eng::TextureCache::getInstance().getTextureForKey(eng::FileUtils::getInstance().fullPathForFilename("slicer_3.png")));
}

TEST_F(LoadSlicer, LoadingAgainReplacesTheFrameOfThatName) {
    writePicture("slicer_5.png", 720, 180);
    Common::loadSlicer(180, 5);
    // The frame's size follows the argument, not the picture: 4 * 100 = 400 wide, though the file
    // still measures 720. A kept old frame would show 720.
    Common::loadSlicer(100, 5);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("slicer5");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size.width, 400);
    EXPECT_EQ(frame->getRect().size.height, 100);
}

TEST_F(LoadSlicer, AMissingPictureLeavesTheFrameOutWithoutFailing) {
    // Nothing was written to the folder, so slicer_14.png cannot be found.
    Common::loadSlicer(180, 14);
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("slicer14"));
}

} // namespace
