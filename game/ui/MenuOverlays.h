#pragma once
// Plugs the menus' overlays into the play scenes: the pause overlay a paused game shows (and
// resumes through), and the extra-life offer a lost game makes. Called once loading is done;
// calling it again changes nothing.
void installMenuOverlays();
