#pragma once
// The one game of a play mode: each mode's scene records itself when it is constructed, so the
// data store and the overlays can reach it (getInstance), and DestorySelf takes it off the
// screen. The scene graph owns the game: deleting it here would leave the scene holding a freed
// node, so it is removed from its parent and the graph lets it go.
template <class Mode>
class ModeInstance {
public:
    // The game being played, or null.
    static Mode* getInstance() { return s_instance; }
    // Takes the game off the screen and forgets it (the scene graph frees it).
    static void DestorySelf() {
        Mode* game = s_instance;
        s_instance = nullptr;
        if (game && game->getParent()) game->removeFromParent();
    }

protected:
    static void recordInstance(Mode* game) { s_instance = game; }
    // Forgets the game if it is the one recorded; true when no game of the mode is left.
    static bool forgetInstance(const Mode* game) {
        if (s_instance == game) s_instance = nullptr;
        return s_instance == nullptr;
    }

private:
    static inline Mode* s_instance = nullptr;
};
