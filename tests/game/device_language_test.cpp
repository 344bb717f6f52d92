// The stored language follows the device: Chinese stores 0, every other language 1.
#include <gtest/gtest.h>

#include "game/common/DeviceLanguage.h"

namespace {

// Case is ignored, and the code must end after "zh" or go on with a separator such as _ or -, so
// "zhx" is not Chinese.
TEST(DeviceLanguage, ChineseStoresZeroAndEverythingElseOne) {
    struct Case {
        const char* language;
        int setting;
    };
    const Case cases[] = {{"zh", 0}, {"zh_CN", 0}, {"ZH-Hant", 0}, {"en", 1}, {"fr", 1}, {"", 1}, {"zhx", 1}, {"z", 1}};
    for (const Case& c : cases) EXPECT_EQ(languageSettingFor(c.language), c.setting) << c.language;
}

// The first argument that is neither null nor empty wins, and its region, encoding and modifier
// are cut off. C, POSIX and no locale at all give "en".
TEST(DeviceLanguage, LocaleVariablesAreReadInPosixOrder) {
    EXPECT_EQ(languageFromLocale("zh_CN.UTF-8", "en_US.UTF-8", "en_GB"), "zh");
    EXPECT_EQ(languageFromLocale("", "zh_TW.UTF-8", "en_GB"), "zh");
    EXPECT_EQ(languageFromLocale(nullptr, nullptr, "de_DE@euro"), "de");
    EXPECT_EQ(languageFromLocale(nullptr, nullptr, "C.UTF-8"), "en");
    EXPECT_EQ(languageFromLocale(nullptr, nullptr, "POSIX"), "en");
    EXPECT_EQ(languageFromLocale(nullptr, nullptr, nullptr), "en");
}

} // namespace
