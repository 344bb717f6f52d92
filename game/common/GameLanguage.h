#pragma once
// The one place that says which language a screen shows (the rule is in game/data/Languages.h):
// `gameLanguage()` for every screen, `deviceLanguageNow()` for the two that follow the device.
#include "game/data/Languages.h"

// The store's language setting, written from the device's language at every start.
const Language& gameLanguage();

// The device's language as the platform reports it at this moment (the pause overlay's
// titles, the rotate hint).
const Language& deviceLanguageNow();
