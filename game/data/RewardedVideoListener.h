#pragma once
// What a screen implements to receive the host's rewarded-video answers. The play modes take
// the extra-life answers, the shop takes the coins. A screen registers itself with the data
// store under its screen code; the registration is dropped automatically when it is destroyed.

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener();

    // The video for an extra life was watched to the end: the game goes on.
    virtual void extraLife_Resume() {}
    // The video for an extra life was not completed: the game ends as if the life were declined.
    virtual void endCall() {}
    // A video for coins was watched to the end: n coins (1 to 100,000) are earned.
    virtual void showVideo_call(int n) {}

protected:
    RewardedVideoListener() = default;
};
