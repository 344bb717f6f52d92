#include "desktop/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "desktop/DesktopApp.h"
#include "desktop/HostOverlayView.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace slicefield {

namespace {

// Frames longer than this (a dragged window, a debugger stop) are clamped, so the game never
// takes one giant step.
constexpr float kMaxFrameSeconds = 0.1f;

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

    bool mouseDown = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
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
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>((now - last) / freq), kMaxFrameSeconds);
        last = now;
        if (director->isAnimating()) {
            app.beforeFrame(dt);
            director->mainLoop(dt);
        } else {
            SDL_Delay(50);  // in the background: no frames, little CPU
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
