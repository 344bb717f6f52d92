#pragma once
/* What libslicefield.so exports besides its JNI methods: the entry SDL's Android glue starts
 * (SDLActivity looks up SDL_main in the library it is told to load and runs it on its own
 * thread), and a clock a test may put in place of the real one before it calls SDL_main. */
#ifdef __cplusplus
extern "C" {
#endif

#define SLICEFIELD_EXPORT __attribute__((visibility("default")))

/* What the loop reads from outside besides SDL's events. Every member may be null. */
typedef struct SlicefieldLoopDriver {
    /* Seconds on a clock of the driver's own; null: the real time. */
    double (*secondsNow)(void* user);
    /* Asked for instead of sleeping; null: the loop sleeps for real. */
    void (*sleep)(double seconds, void* user);
    /* Before the events of each pass of the loop are read; `steps` of game time have run. */
    void (*beforeEvents)(long steps, void* user);
    void* user;
} SlicefieldLoopDriver;

/* The driver of the next SDL_main runs (copied); null puts the real clock back. */
SLICEFIELD_EXPORT void slicefield_set_loop_driver(const SlicefieldLoopDriver* driver);

/* Runs the game full screen on SDL's window until the player quits or the app is ended.
 * argv[1..] take the desktop program's flags (--data-dir, --assets, --lang, --seed, --size,
 * --start, --dump, --quiet); an unknown one is reported and the game starts without them. */
SLICEFIELD_EXPORT int SDL_main(int argc, char* argv[]);

#ifdef __cplusplus
}
#endif
