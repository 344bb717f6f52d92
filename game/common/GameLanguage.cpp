/*
 * Finds the language row from the stored setting or, bypassing it, from the device's language.
 */
#include "game/common/GameLanguage.h"

#include "game/common/DeviceLanguage.h"
#include "game/data/GameDateManager.h"

const Language& gameLanguage() { return languageOfStored(GameDateManager::getInstance()->getCurLanguage()); }

const Language& deviceLanguageNow() { return languageForDevice(getDeviceLanguage()); }
