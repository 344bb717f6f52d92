#pragma once
// The words drawn into text pictures, one per language in the order of the languages' table
// (game/data/Languages.h: English, Chinese); Chinese takes full-width punctuation. (The words
// that bitmap-font labels show live in game/data/GameTexts.h instead.)
#include <array>
#include <string>
#include <string_view>

#include "game/data/Languages.h"

namespace assetgen {

struct Words {
    std::array<std::string, kLanguageCount> text;
    const std::string& in(const Language& language) const { return text[languageColumn(language)]; }
};

// Chinese pictures set their words a little larger and draw the title in their own way; every
// other language is laid out as English is.
inline bool chineseLayout(const Language& language) { return std::string_view(language.code) == "zh"; }

namespace words {
inline const Words title{{"SLICEFIELD", "切片场"}};
inline const Words loading{{"LOADING...", "加载中……"}};
inline const Words replay{{"REPLAY", "再玩一次"}};
inline const Words modes{{"MODES", "选择模式"}};
inline const Words quitTitle{{"Quit the game?", "要退出游戏吗？"}};
inline const Words yes{{"YES", "退出"}};
inline const Words no{{"NO", "取消"}};
inline const Words rate{{"RATE", "去评分"}};
inline const Words rateTitle{{"Enjoying the game?", "喜欢这个游戏吗？"}};
inline const Words rateLine{{"Give us five stars!", "给我们五星好评吧！"}};
inline const Words freeCoins{{"FREE COINS", "免费金币"}};
inline const Words balls{{"BALLS", "小球"}};
inline const Words slicers{{"SLICERS", "切片"}};
inline const Words helpTitle{{"HOW TO PLAY", "玩法说明"}};
inline const Words helpStep1{{"Drag the slicer\nonto the board", "把切片拖到\n游戏区内"}};
inline const Words helpStep2{{"The cut grows out\nfrom where it lands", "切口从落点\n向外生长"}};
inline const Words helpStep3{{"Keep the ball off\nthe growing cut", "别让小球碰到\n正在生长的切口"}};
inline const Words helpStep4{{"Cut away half the\nboard to clear a level", "切掉一半面积\n即可过关"}};
// The help sheet opens on a first launch (a tap starts the first game) and from the menu (a tap
// goes back): these words fit both.
inline const Words helpTap{{"Tap anywhere to continue", "点击任意处继续"}};
} // namespace words

} // namespace assetgen
