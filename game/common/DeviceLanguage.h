#pragma once
// The device's language, as the platform reports it, and the language setting the game stores
// from it at every start (the row of game/data/Languages.h it chooses).
#include <string>

// The platform tells the game its language once at start ("zh", "en", "zh_CN.UTF-8"...);
// until then it reads as English.
void setDeviceLanguage(const std::string& language);
const std::string& getDeviceLanguage();

// The stored setting the device language chooses: 0 for Chinese ("zh", "zh_TW", "ZH-hans"), 1
// for English and for a language the game does not speak.
int languageSettingFor(const std::string& language);

// The language a POSIX locale environment names: LC_ALL, else LC_MESSAGES, else LANG (null or
// empty values skipped); "C", "POSIX" or nothing at all mean English. Returns the language
// part only ("zh_CN.UTF-8" gives "zh").
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
