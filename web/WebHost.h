#pragma once
// The page's host: the desktop host's stand-ins (a rewarded video as a short placeholder
// overlay that completes or fails, placeholder ads only when asked for), with the leaderboard
// kept in the data folder - which in the page is the browser's persistent storage, so every
// score written is copied out to it at once - and rating as a no-op with a log line.
#include "desktop/DesktopHost.h"

namespace slicefield {

class WebHost : public DesktopHost {
public:
    explicit WebHost(DesktopHostOptions options) : DesktopHost(std::move(options)) {}

    void rateApp() override;
    void submitScore(int leaderboard, int score) override;
};

// Asks the page to copy the data folder out to the browser's storage (it batches requests
// that come while a copy is running).
void requestStorageSync();

} // namespace slicefield
