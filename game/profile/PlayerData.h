#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace platform {
class PreferenceStore;
class LocalClock;
}  // namespace platform

// The player's persistent profile: loaded from the preference store at creation, written back
// once a second, and the daily continue tokens handed out when a new local day begins.
// Everyone else reads and changes `ins->data` directly.
class PlayerData : public engine::Behaviour<PlayerData> {
public:
    // The saved record; the JSON keys are the field names, in this order.
    struct Data {
        int32_t level = 0;
        int32_t diamond = 0;
        bool musicOn = false;
        bool effectOn = false;
        int32_t mouseSensitivity = 0;
        std::vector<bool> unlockBall;
        std::vector<bool> unlockEffect;
        int32_t ballMaterial = 0;
        int32_t ballEffect = 0;
        int32_t daySign = 0;
        int64_t preDaySign = 0;
        int32_t bestScore = 0;
        bool noad = false;
        int64_t preGetDayLife = 0;
        int32_t dayLife = 0;

        friend bool operator==(const Data&, const Data&) = default;
    };

    static constexpr const char* kStoreKey = "gdata";
    // The most passed levels a profile counts: the reader holds a saved level to it, so the game
    // never saves more.
    static constexpr int32_t kMaxLevel = 1'000'000;

    static PlayerData* ins;
    Data data;

    // Set by the scene builder before the world wakes this component. Without a store nothing
    // persists; without a clock the daily tokens are never refilled.
    platform::PreferenceStore* store = nullptr;
    const platform::LocalClock* clock = nullptr;

    PlayerData() = default;
    PlayerData(const PlayerData&) = default;
    ~PlayerData() override;

    // Loads and repairs the profile, publishes ins and starts the save loop.
    void awake() override;

    // What a load does with a damaged record that the store cannot keep aside: stop (a
    // StorageError, which the desktop shows as it exits), or play on with the mended or new
    // profile in memory and save nothing over the record until it is kept (the page, which
    // cannot say why and exit).
    bool playOnWhenRecordCannotBeKept = false;

    // Replaces data with the stored record, repaired against the store catalogue of Config::ins
    // (ProfileRecordReader). A record that is unreadable or had to be repaired is first kept aside
    // as read through the store; a StorageError from there stops the load, or holds saving (see
    // playOnWhenRecordCannotBeKept), so the record is never overwritten.
    void load();
    // True while the damaged record could not be kept aside and nothing is saved over it.
    bool savingHeld() const { return recordToKeep_.has_value(); }

    // Writes the record to the store at once (shutdown, focus loss); the loop calls it once a
    // second. Never throws: a store that cannot write is reported on standard error once per run
    // of failures, onSaveFailed is called each time, and the record stays in memory for the next
    // try. True when the record is saved. While saving is held each call tries again to keep the
    // damaged record aside, and saves once it is kept.
    bool saveNow();
    // Why the latest save failed, or nothing when it succeeded.
    const std::optional<std::string>& lastSaveError() const { return lastSaveError_; }
    // Called after every failed save (the window shows a note).
    std::function<void()> onSaveFailed;

    // One per ball owned beyond the first: added to the score of every floor passed.
    int extraScore() const;
    // One per ball effect owned beyond the first: the continue tokens handed out each day.
    int effectPrizeLife() const;

    static Data firstRunData();
    static std::string toJson(const Data& record);

private:
    void save();
    void refillDayLife();
    void keepRecordAside();

    std::optional<std::string> lastSaveError_;
    // The damaged record as read, until the store has kept it aside.
    std::optional<std::string> recordToKeep_;
};
