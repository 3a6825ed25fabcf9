#include "tests/fuzz/AdEventTextFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/util/Log.h"
#include "game/ads/AppLovinAdsHelper.h"
#include "game/ads/AppLovinEventText.h"

namespace {

// The network as the adapter sees it: a video is ready until shown; loads are counted.
class RecordingAppLovin : public platform::AppLovinSdk {
public:
    void initialise() override {}
    void setVerboseLogging(const std::string&) override {}
    void setTestAds(const std::string&) override {}
    void setListener(const std::string&, Receiver) override {}
    void setBannerPosition(int, int) override {}
    void showBanner(const std::string&) override {}
    void loadRewardedVideo() override { ++loads; }
    bool isRewardedVideoReady() override { return ready; }
    void showRewardedVideo() override { ready = false; }

    // Cleared by showRewardedVideo() and not set again, so a run has a single video to pay for.
    bool ready = true;
    int loads = 0;
};

std::string check(std::string_view input) {
    engine::LogCapture log;
    RecordingAppLovin network;
    AppLovinAdsHelper adapter;
    adapter.sdk = &network;
    // Both are kept across the whole run: finished counts the callback's calls, and failed stays
    // set after one report of failure.
    int finished = 0;
    bool failed = false;
    adapter.showVideo([&](bool success) {
        ++finished;
        failed = failed || !success;
    });
    if (network.ready) return "a ready video was not shown";

    bool rewarded = false;
    int hidden = 0;
    size_t from = 0;
    // The comparison includes the end, so the text after the last line break is sent too, even
    // when empty: "a\n" gives "a" and "", and empty input gives one empty text.
    while (from <= input.size()) {
        size_t end = input.find('\n', from);
        if (end == std::string_view::npos) end = input.size();
        const std::string ev(input.substr(from, end - from));
        from = end + 1;

        const auto kind = AppLovinEventText::kindOf(ev);
        const bool reward = ev.find("REWARDAPPROVEDINFO") != std::string::npos;
        // The reward word decides wherever it stands in the text, even if the name of another
        // event is there as well.
        if (reward != (kind == AppLovinEventText::Kind::RewardApproved)) return "a reward text read as another event";
        const bool unreadable = reward && !AppLovinEventText::rewardAmount(ev);
        // A nonzero marker, set afresh for each text: a close must bring it to 0, and other events
        // must leave it at 50.
        adapter.preshowTime = 50;
        log.lines.clear();
        adapter.onAppLovinEventReceived(ev);

        // A reward whose amount cannot be read is worth one log line, but it still counts as a
        // reward below and must pay.
        const size_t expectedLines = unreadable ? 1 : 0;
        if (log.lines.size() != expectedLines) return "an event wrote " + std::to_string(log.lines.size()) + " log lines";
        for (const std::string& line : log.lines)
            if (line.find_first_of("\r\n") != std::string::npos || line.size() > 200) return "a log line that is not one short line";
        rewarded = rewarded || reward;
        if (kind == AppLovinEventText::Kind::HiddenRewarded) {
            ++hidden;
            if (adapter.preshowTime != 0) return "a closed video left the reload timer running";
        } else if (adapter.preshowTime != 50) {
            return "an event other than a close touched the reload timer";
        }
        if (network.loads != hidden) return "loads requested other than once per closed video";
        // Further reward texts may follow the first, but they must not call the callback again.
        if (finished > 1) return "the video paid more than once";
    }
    if (failed) return "the reward was reported as a failure";
    if (rewarded && finished != 1) return "a reward text did not pay the shown video";
    if (!rewarded && finished != 0) return "paid without a reward text";
    return "";
}

}  // namespace

std::string adEventTextViolation(const uint8_t* data, size_t size) {
    return check(std::string_view(reinterpret_cast<const char*>(data), size));
}

int fuzzAdEventText(const uint8_t* data, size_t size) {
    const std::string broken = adEventTextViolation(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "ad event text: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
