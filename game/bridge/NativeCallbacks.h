#pragma once
// The host's calls into the game. They may come from any thread: each is handed to the main
// thread and acts there at the start of the next frame.

namespace NativeBridge {

void nativeOnPause();
void nativeOnResume();
// The rewarded video was not completed.
void onAdRewardFaid();
// The rewarded video was watched to the end; n is the coins earned (unused for a life).
void nativeOnAdRewardDismissed(int n);

} // namespace NativeBridge
