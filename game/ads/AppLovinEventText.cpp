/*
 * Turns raw event texts into values the adapter can act on, keeping no state: kindOf names the
 * event, rewardAmount parses one field of a reward text, and forLog makes a text printable.
 */
#include "game/ads/AppLovinEventText.h"

#include "engine/util/FloatChars.h"

AppLovinEventText::Kind AppLovinEventText::kindOf(std::string_view ev) {
    if (ev.find("REWARDAPPROVEDINFO") != std::string_view::npos) return Kind::RewardApproved;
    if (ev.find("LOADEDREWARDED") != std::string_view::npos) return Kind::LoadedRewarded;
    if (ev.find("LOADREWARDEDFAILED") != std::string_view::npos) return Kind::LoadRewardedFailed;
    if (ev.find("HIDDENREWARDED") != std::string_view::npos) return Kind::HiddenRewarded;
    return Kind::Other;
}

std::optional<double> AppLovinEventText::rewardAmount(std::string_view ev) {
    const size_t bar = ev.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view field = ev.substr(bar + 1);
    // With no second bar, find gives npos and substr keeps the whole rest, so "x|10|y" and "x|10"
    // both leave "10".
    field = field.substr(0, field.find('|'));
    double amount = 0;
    const auto [end, error] = engine::floatFromChars(field.data(), field.data() + field.size(), amount);
    // Requiring the parse to stop at the field's end turns "10x" away instead of reading it as 10.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return amount;
}

std::string AppLovinEventText::forLog(std::string_view ev) {
    std::string out;
    for (size_t i = 0; i < ev.size() && i < kLogLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(ev[i]);
        out += c >= 0x20 && c < 0x7f ? char(c) : '?';
    }
    // A text of exactly 120 bytes is shown whole, without dots.
    if (ev.size() > kLogLength) out += "...";
    return out;
}
