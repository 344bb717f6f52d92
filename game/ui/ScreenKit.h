#pragma once
// Small pieces every menu screen uses: the visible area, the button sound, pictures and
// texts by name, and the one way a screen leaves for another.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/MenuItem.h"

namespace eng {
class Label;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
} // namespace eng

namespace ui {

struct VisibleArea {
    eng::Size size;   // W × H
    eng::Vec2 origin; // O
};
VisibleArea visibleArea();

// A localised picture's name in the store's language: the English picture's own name, or the
// language's prefix before the base name ("zh_" + "quit_title.png").
std::string localPicture(const char* englishName, const char* baseName);

void playButtonSound();


// The labels' font of the store's language.
const char* textFont();
inline constexpr const char* kNumberFont = "fonts/ARI_NUMBLE.fnt";

// A centred label, or null when the font is missing (the screen goes on without it).
eng::Label* makeLabel(const char* font, const std::string& text);
// A sprite of an atlas frame; null (logged by the engine) when the frame is missing.
eng::Sprite* makeFrameSprite(const std::string& frame);
// A button whose normal and selected pictures are the same frame; null when it is missing.
eng::MenuItemSprite* makeFrameButton(const std::string& frame, const eng::MenuItem::Callback& action);
// Shows another frame on both pictures of a button (the sound switches).
void setButtonFrame(eng::MenuItemSprite* item, const std::string& frame);

// Adds the node when it exists, so a missing picture only leaves the screen without it.
void addIfAny(eng::Node* parent, eng::Node* child, int z = 0);

// True while the screen is being left: a replace is pending or a fade is running. Every
// action that leaves a screen asks this first, so a tap plus the back key, or two fingers,
// leave once: the second neither builds a screen (which would write the screen codes) nor
// repeats the first one's side effects.
bool isLeavingScreen();
// Builds the next screen and fades over to it, unless the screen is already being left.
// `build` may answer null (a screen the game does not have yet): the player stays, with a
// log line naming `what`. Answers whether the fade was started.
bool leaveFor(float fadeSeconds, const std::function<eng::Scene*()>& build, const char* what);

} // namespace ui
