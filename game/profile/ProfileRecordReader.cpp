#include "game/profile/ProfileRecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/LocalClock.h"

namespace {

using Json = nlohmann::ordered_json;
using Data = PlayerData::Data;

const std::string kRecordName = std::string("the saved record \"") + PlayerData::kStoreKey + "\"";

// The last day index a clock can show (31 December 9999): later ones are not dates.
constexpr int64_t kLastDay = platform::dayIndex(platform::ticksFromCivil(9999, 12, 31, 23, 59, 59));

class FieldReader {
public:
    FieldReader(const Json& record, std::vector<std::string>& repairs) : record_(record), repairs_(repairs) {}

    // A number with no fraction, held inside [lo, hi]; anything else takes firstRun.
    template <class Int>
    void integer(const char* key, Int& field, Int firstRun, Int lo, Int hi) {
        auto it = record_.find(key);
        if (it == record_.end()) return;
        const std::string expected = "an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
        std::optional<Int> value = clampedInteger(*it, lo, hi);
        field = value.value_or(firstRun);
        // A value is reported when its type was wrong or when clamping changed it. For a field
        // from 0 up, 12.0 is read as 12 silently, -5 becomes 0 with a line, and 3.5 becomes
        // firstRun with a line.
        if (!value || !holds(*it, *value)) mended(key, expected, *it, std::to_string(field));
    }

    // A set of bits, not a count: the bits outside `mask` are dropped and the others kept, so a
    // stray high bit never marks the bits below it as set.
    void bits(const char* key, int32_t& field, int32_t firstRun, uint32_t mask, const char* expected) {
        auto it = record_.find(key);
        if (it == record_.end()) return;
        std::optional<int64_t> whole = wholeNumber(*it);
        field = whole ? int32_t(uint64_t(*whole) & mask) : firstRun;
        if (!whole || *whole != field)
            mended(key, expected, *it, std::to_string(field));
    }

    void flag(const char* key, bool& field, bool firstRun) {
        auto it = record_.find(key);
        if (it == record_.end()) return;
        if (it->is_boolean()) {
            field = it->get<bool>();
            return;
        }
        field = firstRun;
        mended(key, "true or false", *it, firstRun ? "true" : "false");
    }

    // Entry by entry: an entry that is not true or false becomes false, the others stay.
    void flags(const char* key, std::vector<bool>& field) {
        auto it = record_.find(key);
        if (it == record_.end()) return;
        if (!it->is_array()) {
            field.clear();
            mended(key, "a list of true/false", *it, "an empty list");
            return;
        }
        field.clear();
        size_t bad = 0;
        for (const Json& entry : *it) {
            // Stops an oversized list from growing the profile; bad therefore counts only entries
            // that were kept.
            if (field.size() == ProfileRecordReader::kMaxUnlockEntries) break;
            field.push_back(entry.is_boolean() && entry.get<bool>());
            bad += !entry.is_boolean();
        }
        if (bad > 0)
            mended(key, "a list of true/false", *it,
                   "false for the " + std::to_string(bad) +
                       (bad == 1 ? " entry that is not" : " entries that are not"));
        // The sizes differ only if the loop stopped at the limit. This line may follow the one
        // above, so one key can give two repairs.
        if (it->size() > field.size())
            mended(key,
                   "a list of at most " + std::to_string(ProfileRecordReader::kMaxUnlockEntries) + " entries",
                   *it, "its first " + std::to_string(field.size()));
    }

private:
    template <class Int>
    static std::optional<Int> clampedInteger(const Json& v, Int lo, Int hi) {
        // Must come before the next test, because is_number_integer is also true for unsigned
        // numbers, and reading a huge one as int64_t would turn it negative.
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            // Compared at full width before the cast: 4294967301 in an int32_t field gives hi,
            // while casting first would give 5. This needs hi to be non-negative.
            return u > uint64_t(hi) ? hi : std::max(lo, Int(u));
        }
        if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            return Int(std::clamp<int64_t>(i, int64_t(lo), int64_t(hi)));
        }
        if (v.is_number_float()) {
            // 1E2 and 12.0 are whole numbers written another way; 3.5 is not a count.
            double d = v.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
            // The bounds are settled before the cast, since converting a double outside the range
            // of Int is undefined; 1e300 gives hi.
            if (d <= double(lo)) return lo;
            if (d >= double(hi)) return hi;
            return Int(d);
        }
        return std::nullopt;
    }

    // The number as a 64-bit integer when it is a whole one that fits; a larger one keeps its
    // low 64 bits, as a bit set does.
    static std::optional<int64_t> wholeNumber(const Json& v) {
        if (v.is_number_unsigned()) return int64_t(v.get<uint64_t>());
        if (v.is_number_integer()) return v.get<int64_t>();
        if (v.is_number_float()) {
            double d = v.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 0x1p63) return std::nullopt;
            return int64_t(d);
        }
        return std::nullopt;
    }

    // Whether the stored number is the value taken, that is, no clamp happened.
    template <class Int>
    static bool holds(const Json& v, Int value) {
        // Tests the types in the same order as clampedInteger. It is called only after a value was
        // obtained, so the last case is a floating number.
        if (v.is_number_unsigned()) return value >= 0 && v.get<uint64_t>() == uint64_t(value);
        if (v.is_number_integer()) return v.get<int64_t>() == int64_t(value);
        return v.get<double>() == double(value);
    }

    // expected and using_ are set into one sentence, after "is not" and "using", so callers pass
    // phrases that read on from there.
    void mended(const char* key, const std::string& expected, const Json& got, const std::string& using_) {
        repairs_.push_back(std::string("profile: \"") + key + "\" in " + kRecordName + " is not " + expected +
                           " (got " + platform::quoteJson(got) + "); using " + using_);
    }

    const Json& record_;
    std::vector<std::string>& repairs_;
};

Data dataFromJson(const Json& record, std::vector<std::string>& repairs) {
    const Data firstRun = PlayerData::firstRunData();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Data d;
    FieldReader r(record, repairs);
    r.integer<int32_t>("level", d.level, firstRun.level, 0, ProfileRecordReader::kMaxLevel);
    r.integer<int32_t>("diamond", d.diamond, firstRun.diamond, 0, kMax);
    r.flag("musicOn", d.musicOn, firstRun.musicOn);
    r.flag("effectOn", d.effectOn, firstRun.effectOn);
    r.integer<int32_t>("mouseSensitivity", d.mouseSensitivity, firstRun.mouseSensitivity, 0,
                       ProfileRecordReader::kMaxSensitivity);
    r.flags("unlockBall", d.unlockBall);
    r.flags("unlockEffect", d.unlockEffect);
    r.integer<int32_t>("ballMaterial", d.ballMaterial, firstRun.ballMaterial, 0, kMax);
    r.integer<int32_t>("ballEffect", d.ballEffect, firstRun.ballEffect, 0, kMax);
    // Bits 1 to 7 are the days of the sign-in cycle; bit 0 is never used.
    r.bits("daySign", d.daySign, firstRun.daySign, 0xFE, "a set of the bits 1 to 7");
    r.integer<int64_t>("preDaySign", d.preDaySign, firstRun.preDaySign, 0, kLastDay);
    r.integer<int32_t>("bestScore", d.bestScore, firstRun.bestScore, 0, kMax);
    r.flag("noad", d.noad, firstRun.noad);
    r.integer<int64_t>("preGetDayLife", d.preGetDayLife, firstRun.preGetDayLife, 0, kLastDay);
    r.integer<int32_t>("dayLife", d.dayLife, firstRun.dayLife, 0, kMax);
    return d;
}

// The parsed object, or nothing (with the reason) when the text cannot be a record.
std::optional<Json> parseRecord(const std::string& text, std::string& reason) {
    // Size and nesting are checked on the raw text, before a tree is built from it. The message
    // spells out 1 MiB, so it has to change together with kMaxRecordBytes.
    if (text.size() > ProfileRecordReader::kMaxRecordBytes) {
        reason = "is larger than 1 MiB (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    if (platform::jsonNestingDepth(text) > platform::kMaxJsonNesting) {
        reason = "is nested deeper than " + std::to_string(platform::kMaxJsonNesting) + " levels";
        return std::nullopt;
    }
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only syntax: a number past the range of a double is an out_of_range error.
        std::string what = e.what();
        // The library's messages start with a bracketed tag such as
        // [json.exception.parse_error.101]; only the part after it is reported, shortened by
        // quotePrefix. Without a tag the whole message is used.
        size_t tag = what.find("] ");
        reason = "is not valid JSON (" +
                 platform::quotePrefix(tag == std::string::npos ? what : what.substr(tag + 2), 120) + ")";
        return std::nullopt;
    }
    // Valid JSON such as a list or a bare number still cannot be a record, as fields are looked up
    // by key.
    if (!parsed.is_object()) {
        reason = std::string("is not a JSON object (got ") + parsed.type_name() + ")";
        return std::nullopt;
    }
    return parsed;
}

// The first ball and the first effect are always owned, and the lists cover the whole catalogue.
void repairUnlocks(std::vector<bool>& unlocks, size_t catalogueSize) {
    // The list only grows, so unlocks beyond the present catalogue are kept. With three balls an
    // empty list becomes true, false, false. No repair line is added, since a first run also
    // starts with empty lists.
    if (unlocks.size() < catalogueSize) unlocks.resize(catalogueSize, false);
    // With an empty list and an empty catalogue there is no entry 0 to set.
    if (!unlocks.empty()) unlocks[0] = true;
}

// The chosen item must be in the catalogue and owned; item 0 always is.
void repairChoice(int32_t& index, const std::vector<bool>& unlocks, size_t catalogueSize, const char* key,
                  const char* items, std::vector<std::string>& repairs) {
    if (index == 0) return;
    const size_t i = size_t(index);
    // Needs repairUnlocks to have run on this list: it is then at least catalogueSize long, so the
    // first test also keeps the index inside it.
    if (i < catalogueSize && unlocks[i]) return;
    repairs.push_back(std::string("profile: \"") + key + "\" " + std::to_string(index) + " in " +
                      kRecordName + " is not one of the " + std::to_string(catalogueSize) + " " + items +
                      " of the store that are unlocked; using 0");
    index = 0;
}

}  // namespace

ProfileRecordReader::Result ProfileRecordReader::read(const std::string& text, size_t balls, size_t effects) {
    Result result;
    std::string reason;
    if (std::optional<Json> record = parseRecord(text, reason)) {
        result.data = dataFromJson(*record, result.repairs);
    } else {
        result.unreadable = reason;
        // First-run data passes through the same steps below, because its empty unlock lists still
        // have to be sized and given their first item.
        result.data = PlayerData::firstRunData();
    }
    Data& d = result.data;
    repairUnlocks(d.unlockBall, balls);
    repairUnlocks(d.unlockEffect, effects);
    // Comes after both lists are repaired, since a choice is checked against them; a choice of a
    // locked or unknown item falls back to 0.
    repairChoice(d.ballMaterial, d.unlockBall, balls, "ballMaterial", "balls", result.repairs);
    repairChoice(d.ballEffect, d.unlockEffect, effects, "ballEffect", "ball effects", result.repairs);
    return result;
}
