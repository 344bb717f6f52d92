/*
 * Holds the device's language and reduces a POSIX locale to its bare lower-case language part.
 */
#include "game/common/DeviceLanguage.h"

#include <cctype>

#include "game/data/Languages.h"

namespace {
std::string g_deviceLanguage = "en";
} // namespace

void setDeviceLanguage(const std::string& language) { g_deviceLanguage = language; }
const std::string& getDeviceLanguage() { return g_deviceLanguage; }

int languageSettingFor(const std::string& language) { return languageForDevice(language).stored; }

std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    if (!chosen) return "en";
    std::string locale(chosen);
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    // "zh_CN.UTF-8" is cut at index 2, giving "zh"; with no separator, find_first_of gives npos
    // and substr keeps the whole text.
    const auto end = locale.find_first_of("_-.@");
    std::string language = locale.substr(0, end);
    // tolower is undefined for negative values, hence the unsigned char cast.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language.empty() ? "en" : language;
}
