#pragma once
// The game as an application: what it does when the host starts it, sends it to the
// background and brings it back.

class AppDelegate {
public:
    // Sets up the frame interval and the design area, and runs the loading screen.
    bool applicationDidFinishLaunching();
    // The frame loop stops and the music channel pauses (the game plays no music).
    void applicationDidEnterBackground();
    // The frame loop starts again; paused effects resume only while the sound setting is on.
    void applicationWillEnterForeground();
};
