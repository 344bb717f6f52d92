#pragma once
// Draws what the desktop host shows over the game in the window: a rewarded video "playing",
// the leaderboard, and (only with --show-ads) placeholder banners and interstitials.
namespace eng {
class Renderer;
}

namespace slicefield {

class DesktopHost;

class HostOverlayView {
public:
    explicit HostOverlayView(const DesktopHost& host) : _host(host) {}
    void draw(eng::Renderer& renderer);

private:
    const DesktopHost& _host;
};

} // namespace slicefield
