#pragma once
// Draws what the desktop host shows over the game in the window: a card standing in for a
// rewarded video, the leaderboard, and (only with --show-ads) placeholder banners and
// interstitials.
#include <string>
#include <vector>

namespace eng {
class Renderer;
}

namespace slicefield {

class DesktopHost;
struct HostOverlay;

// The rewarded video's stand-in card: what it stands in for, its reward, its countdown.
std::vector<std::string> videoStandInLines(const HostOverlay& overlay);

class HostOverlayView {
public:
    explicit HostOverlayView(const DesktopHost& host) : _host(host) {}
    void draw(eng::Renderer& renderer);
    // The words it shows now (the leaderboard strip, the video's card), top to bottom.
    std::vector<std::string> texts() const;

private:
    const DesktopHost& _host;
};

} // namespace slicefield
