#pragma once
// Plugs the menus' pause overlay into the play scenes: a paused game shows it and resumes
// through it. Called once loading is done; calling it again changes nothing.
void installMenuOverlays();
