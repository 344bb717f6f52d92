#include "desktop/WindowLoop.h"

#include <SDL.h>

#include <cstdio>

#include "desktop/DesktopApp.h"
#include "desktop/HostOverlayView.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/FixedStep.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace slicefield {

namespace {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

eng::Vec2 mouseToDesign(SDL_Window* window, eng::Renderer& renderer, int x, int y) {
    int ww, wh;
    SDL_GetWindowSize(window, &ww, &wh);
    // The drawable may be larger than the window on high-density screens.
    float sx = ww > 0 ? static_cast<float>(renderer.pixelWidth()) / ww : 1;
    float sy = wh > 0 ? static_cast<float>(renderer.pixelHeight()) / wh : 1;
    return eng::Director::getInstance()->convertFrameToDesign(eng::Vec2(x * sx, y * sy));
}

} // namespace

int runWindow(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "slicefield: cannot open a window (%s); run headless instead: slicefield --headless\n",
                     SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Slicefield", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "slicefield: cannot open a window (%s); run headless instead: slicefield --headless\n",
                     SDL_GetError());
        SDL_Quit();
        return 1;
    }
    auto renderer = eng::SdlWindowRenderer::create(window);
    if (!renderer) {
        std::fprintf(stderr, "slicefield: no renderer for the window; run headless instead: slicefield --headless\n");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int pw, ph;
    renderer->outputSize(pw, ph);
    DesktopApp app(options);
    app.start(pw, ph);
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(renderer.get());
    HostOverlayView overlay(app.host());
    director->setAfterDrawHook([&](eng::Renderer& r) { overlay.draw(r); });

    // Game time goes in whole steps of 1/60 s whatever the display's rate; a displayed frame
    // draws once, after its last step.
    eng::FixedStepClock clock([&](float dt, bool draw) {
        app.beforeFrame(dt);
        director->mainLoop(dt, draw);
    });
    bool mouseDown = false;
    bool running = true;
    while (running && !director->isEnding()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    director->dispatchTouchBegan(mouseToDesign(window, *renderer, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) director->dispatchTouchMoved(mouseToDesign(window, *renderer, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    director->dispatchTouchEnded(mouseToDesign(window, *renderer, e.button.x, e.button.y));
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    director->dispatchKeyReleased(static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer->outputSize(pw, ph);
                    director->setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    app.enterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    app.enterForeground();
                }
                break;
            default: break;
            }
        }
        if (!director->isAnimating()) {
            clock.restart();  // back from the background, the game goes on where it stopped
            SDL_Delay(50);    // in the background: no frames, little CPU
            continue;
        }
        // Without vsync (or between a fast display's steps) nothing is due: sleep until a step is.
        if (clock.displayFrame(secondsNow()) == 0) {
            Uint32 ms = static_cast<Uint32>(clock.idleSeconds() * 1000);
            SDL_Delay(ms > 0 ? ms : 1);
        }
    }
    director->setAfterDrawHook(nullptr);
    director->setRenderer(nullptr);
    app.shutdown();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace slicefield
