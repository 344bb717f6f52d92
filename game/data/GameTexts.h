#pragma once
// Every text that a bitmap-font label of the game shows, in English and Chinese. The asset
// generator builds the glyph set of "fonts/FONT_SansGB65.fnt" from this list (plus printable
// ASCII, which covers numbers and punctuation), so a text added here can never miss a glyph.
// A new label text goes here first: add an id, add its row, and read it with gameText().
#include <array>
#include <cstddef>
#include <string_view>

#include "game/data/Languages.h"

namespace slicefield {

enum class TextId {
    RotateHint,        // above the slicer while it can turn
    TutorialLine1,     // first game: "drag and drop..."
    TutorialLine2,     // "...the slicer on the board"
    CardClassic,       // mode names on the mode cards and the end screen
    CardTenSecond,
    CardJustThree,
    CardTrio,
    PauseClassic,      // mode names on the pause overlay
    PauseTenSecond,
    PauseJustThree,
    PauseTrio,
    CardBestScore,     // caption on the mode cards
    BestScore,         // caption on the end screen and the pause overlay
    ExtraLifeTitle,    // extra-life offer
    NoEnoughLine1,     // not-enough-coins dialog
    NoEnoughLine2,
    ShopTitle,
    BoardNoScore,      // the host's leaderboard strip: "CLASSIC: no score yet"
    BoardLevel,        // "CLASSIC: level 5" (a printf format of the level)
    VideoStandIn,      // the card that stands in for a rewarded video where no host plays one
    VideoForLife,
    VideoForCoins,
    VideoSecondsLeft,  // its countdown (a printf format of the whole seconds left)
    Count
};

// One string per language, in the order of the languages' table (English, Chinese).
struct GameText {
    TextId id;
    std::array<std::string_view, kLanguageCount> text;
};

inline constexpr std::array<GameText, static_cast<std::size_t>(TextId::Count)> kGameTexts{{
    {TextId::RotateHint, {"tap to rotate", "点击旋转"}},
    {TextId::TutorialLine1, {"Drag & Drop", "拖放切片"}},
    {TextId::TutorialLine2, {"Slicer On Game Area", "到游戏区内"}},
    {TextId::CardClassic, {"CLASSIC", "经典模式"}},
    {TextId::CardTenSecond, {"10 SEC", "十秒模式"}},
    {TextId::CardJustThree, {"JUST 3", "三步模式"}},
    {TextId::CardTrio, {"TRIO", "三球模式"}},
    {TextId::PauseClassic, {"CLASSIC", "经 典"}},
    {TextId::PauseTenSecond, {"10 SEC", "十 秒"}},
    {TextId::PauseJustThree, {"JUST 3", "三 步"}},
    {TextId::PauseTrio, {"Trio", "三 球"}},
    {TextId::CardBestScore, {"best score", "最高分"}},
    {TextId::BestScore, {"BEST SCORE", "最高分"}},
    {TextId::ExtraLifeTitle, {"Extra Life ?", "复活一次 ?"}},
    {TextId::NoEnoughLine1, {"No enough coins,", "金币不足,是否要"}},
    {TextId::NoEnoughLine2, {"get some for free ?", "获取免费金币?"}},
    {TextId::ShopTitle, {"SHOP", "商店"}},
    {TextId::BoardNoScore, {"no score yet", "还没有成绩"}},
    {TextId::BoardLevel, {"level %d", "第 %d 关"}},
    {TextId::VideoStandIn, {"A video would play here", "这里会播放一段视频"}},
    {TextId::VideoForLife, {"reward: one extra life", "奖励：复活一次"}},
    {TextId::VideoForCoins, {"reward: free coins", "奖励：免费金币"}},
    {TextId::VideoSecondsLeft, {"%d s", "%d 秒"}},
}};

// Rows must stay in id order, so gameText() can index by id.
constexpr bool gameTextsInIdOrder() {
    for (std::size_t i = 0; i < kGameTexts.size(); ++i)
        if (static_cast<std::size_t>(kGameTexts[i].id) != i) return false;
    return true;
}
static_assert(gameTextsInIdOrder(), "kGameTexts rows must follow the order of TextId");

constexpr std::string_view gameText(TextId id, const Language& language) {
    return kGameTexts[static_cast<std::size_t>(id)].text[languageColumn(language)];
}

// By the store's "language" value (1 English, 0 Chinese; a value no language has reads English).
constexpr std::string_view gameText(TextId id, int storedLanguage) { return gameText(id, languageOfStored(storedLanguage)); }

} // namespace slicefield
