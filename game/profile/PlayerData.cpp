#include "game/profile/PlayerData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Sequence.h"
#include "engine/util/Log.h"
#include "game/flow/Config.h"
#include "game/profile/ProfileRecordReader.h"
#include "platform/LocalClock.h"
#include "platform/PreferenceStore.h"
#include "platform/StorageError.h"

PlayerData* PlayerData::ins = nullptr;

namespace {

// ordered_json keeps the keys in the order they are written: the field order of Data.
using Json = nlohmann::ordered_json;

int ownedBeyondFirst(const std::vector<bool>& unlocks) {
    return std::max(0, int(std::count(unlocks.begin(), unlocks.end(), true)) - 1);
}

}  // namespace

PlayerData::~PlayerData() {
    if (ins == this) ins = nullptr;
}

PlayerData::Data PlayerData::firstRunData() {
    Data d;
    d.level = 0;
    d.diamond = 0;
    d.ballMaterial = 0;
    d.ballEffect = 0;
    d.musicOn = true;
    d.effectOn = true;
    d.mouseSensitivity = 5;
    d.unlockBall = {};
    d.unlockEffect = {};
    d.bestScore = 0;
    d.noad = false;
    d.preGetDayLife = 0;
    return d;
}

std::string PlayerData::toJson(const Data& d) {
    Json record;
    record["level"] = d.level;
    record["diamond"] = d.diamond;
    record["musicOn"] = d.musicOn;
    record["effectOn"] = d.effectOn;
    record["mouseSensitivity"] = d.mouseSensitivity;
    record["unlockBall"] = d.unlockBall;
    record["unlockEffect"] = d.unlockEffect;
    record["ballMaterial"] = d.ballMaterial;
    record["ballEffect"] = d.ballEffect;
    record["daySign"] = d.daySign;
    record["preDaySign"] = d.preDaySign;
    record["bestScore"] = d.bestScore;
    record["noad"] = d.noad;
    record["preGetDayLife"] = d.preGetDayLife;
    record["dayLife"] = d.dayLife;
    return record.dump();
}

void PlayerData::awake() {
    load();
    ins = this;
    save();
}

void PlayerData::load() {
    // A first run parses its own defaults.
    const std::string defaults = toJson(firstRunData());
    const std::string text = store ? store->getString(kStoreKey, defaults) : defaults;
    const size_t balls = Config::ins ? Config::ins->shopBallItemCfgs.size() : 0;
    const size_t effects = Config::ins ? Config::ins->shopEffectItemCfgs.size() : 0;
    ProfileRecordReader::Result read = ProfileRecordReader::read(text, balls, effects);
    for (const std::string& line : read.repairs) engine::Log::line(line);
    // The record as read is kept before anything can overwrite it: if the store cannot keep it,
    // loading stops here, or goes on without saving, and the stored record stays as it is.
    if (store && (read.unreadable || !read.repairs.empty())) {
        recordToKeep_ = text;
        try {
            keepRecordAside();
            if (read.unreadable) {
                engine::Log::line("profile: the saved record \"" + std::string(kStoreKey) + "\" " + *read.unreadable +
                                  "; kept it aside and started a new profile");
            }
        } catch (const platform::StorageError& e) {
            if (!playOnWhenRecordCannotBeKept) {
                recordToKeep_.reset();
                throw;
            }
            lastSaveError_ = e.what();
            const std::string why =
                read.unreadable ? "the saved record \"" + std::string(kStoreKey) + "\" " + *read.unreadable + "; " : "";
            engine::Log::line("profile: " + why + e.what() + "; playing on with " +
                              (read.unreadable ? "a new" : "the mended") +
                              " profile, saving nothing until the record is copied aside");
        }
    }
    data = std::move(read.data);
}

void PlayerData::keepRecordAside() {
    store->keepAside(kStoreKey, *recordToKeep_);
    recordToKeep_.reset();
}

void PlayerData::save() {
    // The first pass has nothing new to save; it only hands out today's tokens.
    refillDayLife();
    startSequence()
        .wait(1.0f)
        .then([this] {
            saveNow();
            refillDayLife();
        })
        .loop();
}

bool PlayerData::saveNow() {
    if (!store) return true;
    if (recordToKeep_) {
        // Quietly: the player was told once, at the start.
        try {
            keepRecordAside();
        } catch (const platform::StorageError& e) {
            lastSaveError_ = e.what();
            return false;
        }
    }
    try {
        store->setString(kStoreKey, toJson(data));
    } catch (const platform::StorageError& e) {
        // The stored record stays whole and the record in memory is tried again at the next
        // pass; one line for each run of failures.
        if (!lastSaveError_) engine::Log::error(std::string("profile: could not save: ") + e.what());
        lastSaveError_ = e.what();
        if (onSaveFailed) onSaveFailed();
        return false;
    }
    if (lastSaveError_) engine::Log::error("profile: saved again");
    lastSaveError_.reset();
    return true;
}

void PlayerData::refillDayLife() {
    if (!clock) return;
    const int64_t today = platform::dayIndex(clock->nowTicks());
    // A clock set back leaves preGetDayLife ahead: no refill until the day passes it again.
    if (data.preGetDayLife < today) {
        data.preGetDayLife = today;
        data.dayLife = effectPrizeLife();
    }
}

int PlayerData::extraScore() const {
    return ownedBeyondFirst(data.unlockBall);
}

int PlayerData::effectPrizeLife() const {
    return ownedBeyondFirst(data.unlockEffect);
}
