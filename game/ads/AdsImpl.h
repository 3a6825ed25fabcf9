#pragma once
#include <functional>

namespace ads {

// The reward report of one video: true when the viewer earned the reward. Adapters only ever
// report true; a video closed early, failing to show or never shown reports nothing.
using Finish = std::function<void(bool success)>;

// One ad network as the mediation sees it. isVideoLoaded may have side effects in the adapter
// (reload timers, requests, log lines), so callers count their asks.
class AdsImpl {
public:
    virtual ~AdsImpl() = default;
    virtual bool isVideoLoaded() = 0;
    virtual void showVideo(Finish finishCb) = 0;
    virtual int adOrder() = 0;
};

}  // namespace ads
