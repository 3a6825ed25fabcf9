#include "game/profile/PlayerData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Sequence.h"
#include "engine/util/Log.h"
#include "game/flow/Config.h"
#include "platform/LocalClock.h"
#include "platform/PreferenceStore.h"
#include "platform/StorageError.h"

PlayerData* PlayerData::ins = nullptr;

namespace {

// ordered_json keeps the keys in the order they are written: the field order of Data.
using Json = nlohmann::ordered_json;

const std::string kRecordName = std::string("the saved record \"") + PlayerData::kStoreKey + "\"";

std::string shortDump(const Json& value) {
    std::string text = value.dump();
    return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

void logMistyped(const char* key, const char* expected, const Json& got, const std::string& replacement) {
    engine::Log::line(std::string("profile: \"") + key + "\" in " + kRecordName + " is not " + expected +
                      " (got " + shortDump(got) + "); using " + replacement);
}

// A JSON integer that fits Int; fractions and out-of-range numbers do not.
template <class Int>
std::optional<Int> integerOf(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<Int>::max())) return Int(u);
    } else if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max()) return Int(i);
    }
    return std::nullopt;
}

// A missing key leaves the field at its constructed zero; a value of the wrong type gives the
// field its first-run value and the rest of the record is kept.
template <class Int>
void readInteger(const Json& record, const char* key, Int& field, Int firstRun) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if (std::optional<Int> value = integerOf<Int>(*it)) {
        field = *value;
        return;
    }
    field = firstRun;
    logMistyped(key, sizeof(Int) == 4 ? "a 32-bit integer" : "a 64-bit integer", *it,
                std::to_string(firstRun));
}

void readFlag(const Json& record, const char* key, bool& field, bool firstRun) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if (it->is_boolean()) {
        field = it->get<bool>();
        return;
    }
    field = firstRun;
    logMistyped(key, "true or false", *it, firstRun ? "true" : "false");
}

void readFlags(const Json& record, const char* key, std::vector<bool>& field) {
    auto it = record.find(key);
    if (it == record.end()) return;
    bool allFlags =
        it->is_array() && std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_boolean(); });
    if (allFlags) {
        field = it->get<std::vector<bool>>();
        return;
    }
    field.clear();
    logMistyped(key, "a list of true/false", *it, "an empty list");
}

PlayerData::Data dataFromJson(const Json& record) {
    const PlayerData::Data firstRun = PlayerData::firstRunData();
    PlayerData::Data d;
    readInteger(record, "level", d.level, firstRun.level);
    readInteger(record, "diamond", d.diamond, firstRun.diamond);
    readFlag(record, "musicOn", d.musicOn, firstRun.musicOn);
    readFlag(record, "effectOn", d.effectOn, firstRun.effectOn);
    readInteger(record, "mouseSensitivity", d.mouseSensitivity, firstRun.mouseSensitivity);
    readFlags(record, "unlockBall", d.unlockBall);
    readFlags(record, "unlockEffect", d.unlockEffect);
    readInteger(record, "ballMaterial", d.ballMaterial, firstRun.ballMaterial);
    readInteger(record, "ballEffect", d.ballEffect, firstRun.ballEffect);
    readInteger(record, "daySign", d.daySign, firstRun.daySign);
    readInteger(record, "preDaySign", d.preDaySign, firstRun.preDaySign);
    readInteger(record, "bestScore", d.bestScore, firstRun.bestScore);
    readFlag(record, "noad", d.noad, firstRun.noad);
    readInteger(record, "preGetDayLife", d.preGetDayLife, firstRun.preGetDayLife);
    readInteger(record, "dayLife", d.dayLife, firstRun.dayLife);
    return d;
}

// The parsed object, or nothing (with the reason) when the text cannot be a record.
std::optional<Json> parseRecord(const std::string& text, std::string& reason) {
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        size_t tag = what.find("] ");
        reason = "is not valid JSON (" + (tag == std::string::npos ? what : what.substr(tag + 2)) + ")";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        reason = std::string("is not a JSON object (got ") + parsed.type_name() + ")";
        return std::nullopt;
    }
    return parsed;
}

// The first ball and the first effect are always owned, and the lists cover the whole catalogue.
void repairUnlocks(std::vector<bool>& unlocks, size_t catalogueSize) {
    if (unlocks.size() < catalogueSize) unlocks.resize(catalogueSize, false);
    if (!unlocks.empty()) unlocks[0] = true;
}

// A chosen item outside the catalogue would break every later lookup.
void repairChoice(int32_t& index, size_t catalogueSize, const char* key, const char* items) {
    if (index == 0 || (index > 0 && size_t(index) < catalogueSize)) return;
    engine::Log::line(std::string("profile: \"") + key + "\" " + std::to_string(index) + " in " +
                      kRecordName + " is not one of the " + std::to_string(catalogueSize) + " " + items +
                      " of the store; using 0");
    index = 0;
}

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
    const Data firstRun = firstRunData();
    // A first run parses its own defaults.
    const std::string defaults = toJson(firstRun);
    const std::string text = store ? store->getString(kStoreKey, defaults) : defaults;
    std::string reason;
    if (std::optional<Json> record = parseRecord(text, reason)) {
        data = dataFromJson(*record);
    } else {
        // Kept before anything can overwrite it: if the store cannot keep it, loading stops here.
        if (store) store->keepAside(kStoreKey, text);
        engine::Log::line("profile: " + kRecordName + " " + reason +
                          "; kept it aside and started a new profile");
        data = firstRun;
    }
    repair();
}

void PlayerData::repair() {
    const size_t balls = Config::ins ? Config::ins->shopBallItemCfgs.size() : 0;
    const size_t effects = Config::ins ? Config::ins->shopEffectItemCfgs.size() : 0;
    repairUnlocks(data.unlockBall, balls);
    repairUnlocks(data.unlockEffect, effects);
    repairChoice(data.ballMaterial, balls, "ballMaterial", "balls");
    repairChoice(data.ballEffect, effects, "ballEffect", "ball effects");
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

void PlayerData::saveNow() {
    if (!store) return;
    try {
        store->setString(kStoreKey, toJson(data));
        lastSaveFailed_ = false;
    } catch (const platform::StorageError& e) {
        // The record stays in memory and the next pass tries again; one line per run of failures.
        if (!lastSaveFailed_) engine::Log::line(std::string("profile: could not save: ") + e.what());
        lastSaveFailed_ = true;
    }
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
