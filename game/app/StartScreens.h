#pragma once
// The screens the game can open by name once loading is done: the help screen on a first
// launch, the main menu otherwise, or the screen a player or a test asked for with --start.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

// "classic", "tensec", "justthree", "trio", "menu", "help", "shop".
const std::vector<std::string>& startScreenNames();

// Asks for the named screen to be opened straight after loading (instead of the help screen
// or the main menu); once loading is over it is opened at once. False, with a log line, for a
// name that is not a screen.
bool openStartScreen(const std::string& name);
// The screen asked for, or empty.
const std::string& requestedStartScreen();
void clearStartScreenRequest();

// A new scene for the named screen, or null while the game has no such screen yet.
eng::Scene* createStartScreen(const std::string& name);
// The fade that leads into the named screen, in seconds.
float startScreenFadeSeconds(const std::string& name);

// Replaces the running scene with the named screen through its fade. A screen the game does
// not have yet is stood in for by an empty scene, with a log line, so the game goes on.
void replaceWithStartScreen(const std::string& name);

// Set by the loading scene when it hands over; from then on openStartScreen acts at once.
void setLoadingFinished(bool finished);
