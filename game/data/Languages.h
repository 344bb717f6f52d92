#pragma once
// The languages the game speaks, one row each. The texts (GameTexts.h) and the generator's
// picture words hold one string per row, in the rows' order; everything else that names a
// language reads this table: `--lang`, a replay's header, the device's locale, the localised
// pictures' names. A new language adds a row here (docs/architecture.md has the checklist).
//
// Which language a screen shows: every screen reads the store's setting (`gameLanguage()` in
// game/common/GameLanguage.h), which the loading screen writes from the device's language at
// every start. Two places read the device's language as it is at that moment instead
// (`deviceLanguageNow()`): the pause overlay's titles and the rotate hint over the slicer.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct Language {
    int stored;                  // the store's "language" value: 0 Chinese, 1 English
    const char* code;            // "en": `--lang`, a replay's header, the page's `?lang=`
    const char* localePrefix;    // a device language starting with it ("zh", "zh_TW") chooses the row
    const char* picturePrefix;   // before a localised picture's base name ("zh_quit_title.png")
    const char* font;            // the labels' bitmap font
    // The word pictures of the first two languages are frames of the "image1" atlas, which has
    // no room for more; a further language's are single files next to it.
    bool picturesInAtlas;
};

// The first row is the language of a device whose language no row claims.
inline constexpr std::array<Language, 2> kLanguages{{
    {1, "en", "en", "", "fonts/FONT_SansGB65.fnt", true},
    {0, "zh", "zh", "zh_", "fonts/FONT_SansGB65.fnt", true},
}};
inline constexpr std::size_t kLanguageCount = kLanguages.size();

// A row's column in the texts' tables.
constexpr std::size_t languageColumn(const Language& language) { return static_cast<std::size_t>(&language - kLanguages.data()); }

// The row of a stored setting; the first row for a value no row has (a damaged store).
constexpr const Language& languageOfStored(int stored) {
    for (const Language& l : kLanguages)
        if (l.stored == stored) return l;
    return kLanguages.front();
}

// The row whose code is `code` ("en"); null for a code no row has.
constexpr const Language* languageCoded(std::string_view code) {
    for (const Language& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

// The row a device language chooses: "zh", "zh_TW", "ZH-hans" choose Chinese (a prefix, in any
// case, not followed by another letter); anything no row claims chooses the first row.
const Language& languageForDevice(std::string_view deviceLanguage);

// The codes, "en, zh", for messages that say what is allowed.
const char* languageCodeList();

// A localised picture's file or frame name in `language`: English pictures keep the names they
// have always had (`englishName`: "English_quit_title.png", "end_play.png"); every other
// language puts its prefix before the base name ("zh_" + "quit_title.png").
inline std::string localisedPicture(const Language& language, std::string_view englishName, std::string_view baseName) {
    if (std::string_view(language.code) == "en") return std::string(englishName);
    return std::string(language.picturePrefix) + std::string(baseName);
}
