#pragma once
// The game's application delegate. The host (the desktop program, the phone's activity)
// owns the loop: it creates the one Application, calls applicationDidFinishLaunching once the
// Director has its frame size, runs frames, and reports going to the background and coming
// back.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application, or null.
    static Application* getInstance();

    // Window or context attributes, asked before anything is shown; nothing to set by default.
    virtual void initGLContextAttrs() {}
    // False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace eng
