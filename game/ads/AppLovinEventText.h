#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the AppLovin adapter reads the network's event texts: by substring, in this order, the
// first that applies (a reward text that also names another event is a reward).
class AppLovinEventText {
public:
    enum class Kind { RewardApproved, LoadedRewarded, LoadRewardedFailed, HiddenRewarded, Other };

    static Kind kindOf(std::string_view ev);
    // A reward text's amount: its second "|" field as a number; none when missing or not a number.
    static std::optional<double> rewardAmount(std::string_view ev);
    // The text as one short log line: the network's bytes are not trusted to be either.
    static std::string forLog(std::string_view ev);
    static constexpr size_t kLogLength = 120;
};
