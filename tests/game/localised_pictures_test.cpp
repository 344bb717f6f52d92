// Every word picture the generator makes for a language is found under the name the game asks
// for in that language, and a picture that is a file rather than an atlas frame (a further
// language's words) is drawn from its file.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "game/data/Languages.h"
#include "game/ui/ScreenKit.h"
#include "tests/support/PlayFieldFixture.h"
#include "tools/assetgen/AssetTable.h"

namespace {

using LocalisedPictures = testing_support::PlayFieldFixture;

TEST_F(LocalisedPictures, EveryLanguageFindsEachOfItsWordPicturesByTheGamesName) {
    for (const assetgen::AssetRow& row : assetgen::assetRows()) {
        if (row.baseName.empty() || row.where == assetgen::Where::File) continue;
        for (const Language& language : kLanguages) {
            const std::string name = localisedPicture(language, row.name, row.baseName);
            EXPECT_NE(ui::makeFrameSprite(name), nullptr) << language.code << ": " << name;
        }
    }
}

TEST_F(LocalisedPictures, APictureThatIsAFileIsDrawnFromItAndAMissingOneIsNone) {
    eng::Sprite* file = ui::makeFrameSprite("English_rateBg.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize().width, 600);
    EXPECT_EQ(file->getContentSize().height, 520);
    EXPECT_EQ(ui::makeFrameSprite("no_such_picture.png"), nullptr);
}

} // namespace
