/*
 * Picks a language row by matching the start of the device's locale, and joins the rows' codes for
 * messages.
 */
#include "game/data/Languages.h"

#include <cctype>
#include <string>

const Language& languageForDevice(std::string_view device) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (const Language& l : kLanguages) {
        const std::string_view prefix = l.localePrefix;
        if (device.size() < prefix.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < prefix.size() && same; ++i) same = lower(device[i]) == lower(prefix[i]);
        // The character after the prefix must not be a letter: "zh_TW" passes at "_", while "zho"
        // fails at "o" and gets the first row.
        if (same && (device.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(device[prefix.size()]))))
            return l;
    }
    return kLanguages.front();
}

const char* languageCodeList() {
    // Static, so the returned pointer stays valid after the call.
    static const std::string list = [] {
        std::string codes;
        for (const Language& l : kLanguages) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
        return codes;
    }();
    return list.c_str();
}
