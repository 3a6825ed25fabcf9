#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

// The rewards promised with flying diamonds, paid into the profile when the diamonds land: each
// once, whatever screen opens or closes meanwhile; whatever is still owed when the game shuts
// down is paid before the last save. It sits on the profile's object, which is never hidden.
class RewardLedger : public engine::Behaviour<RewardLedger> {
public:
    static RewardLedger* ins;

    // How long flying diamonds take to land, and with them the reward they bring.
    static constexpr float kRewardDelay = 1.3f;

    void awake() override;
    void onDestroy() override;
    ~RewardLedger() override;

    // Pays the diamonds `diamonds` gives after `delay` seconds of game time; the amount is asked
    // for when it is paid (a random prize is drawn then). Returns the reward's id.
    int promiseReward(std::function<int32_t()> diamonds, float delay = kRewardDelay);
    // Pays that reward now if it is still owed; false if it was already paid.
    bool payReward(int id);
    // Everything still owed, now (shutdown, before the final save).
    void payOwedRewards();
    int owedRewards() const { return int(owed_.size()); }
    bool owesReward(int id) const;

    // Adds diamonds to the profile, stopping at the most it can hold.
    static void payDiamonds(int32_t diamonds);

private:
    struct OwedReward {
        int id;
        std::function<int32_t()> diamonds;
    };
    std::vector<OwedReward> owed_;
    int nextRewardId_ = 0;
};
