/*
 * Keeps a list of owed rewards and pays each one by its id. The timed sequence, a direct call and
 * the shutdown drain all end in payReward, and whichever comes first removes the entry, so the
 * later ones find nothing to pay.
 */
#include "game/profile/RewardLedger.h"

#include <algorithm>

#include "engine/core/Sequence.h"
#include "engine/util/SaturatingAdd.h"
#include "game/profile/PlayerData.h"

RewardLedger* RewardLedger::ins = nullptr;

void RewardLedger::awake() {
    ins = this;
}

// A world torn down calls no onDestroy: the singleton must not outlive its object.
RewardLedger::~RewardLedger() {
    if (ins == this) ins = nullptr;
}

void RewardLedger::onDestroy() {
    if (ins == this) ins = nullptr;
}

void RewardLedger::payDiamonds(int32_t diamonds) {
    if (PlayerData::ins) PlayerData::ins->data.diamond = engine::saturatingAdd(PlayerData::ins->data.diamond, diamonds);
}

int RewardLedger::promiseReward(std::function<int32_t()> diamonds, float delay) {
    int id = ++nextRewardId_;
    owed_.push_back({id, std::move(diamonds)});
    startSequence().wait(delay).then([this, id] { payReward(id); });
    return id;
}

bool RewardLedger::payReward(int id) {
    auto it = std::find_if(owed_.begin(), owed_.end(), [id](const OwedReward& r) { return r.id == id; });
    if (it == owed_.end()) return false;
    auto diamonds = std::move(it->diamonds);
    // Off the list before the prize function runs: a call back into the ledger from it cannot pay
    // this id again, and payOwedRewards has one entry fewer on each turn of its loop.
    owed_.erase(it);
    // Without a profile there is nowhere to pay, and no prize is drawn.
    if (diamonds && PlayerData::ins) payDiamonds(diamonds());
    return true;
}

bool RewardLedger::owesReward(int id) const {
    return std::any_of(owed_.begin(), owed_.end(), [id](const OwedReward& r) { return r.id == id; });
}

void RewardLedger::payOwedRewards() {
    while (!owed_.empty()) payReward(owed_.front().id);
}
