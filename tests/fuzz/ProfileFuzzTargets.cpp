/*
 * Starts the game's profile code on arbitrary bytes, lets it run and save, then compares the saved
 * result with the profile in use and with the input. One target plants the bytes as a single
 * record in ProfileWorld's own store; the other writes them as the whole file and goes through a
 * real FilePreferenceStore on disk. Both share the checks for a playable profile, short log lines
 * and a clean second reading.
 */
#include "tests/fuzz/ProfileFuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/util/Log.h"
#include "game/profile/ProfileRecordReader.h"
#include "platform/files/FilePreferenceStore.h"
#include "tests/game/profile/ProfileWorld.h"
#include "tests/platform/TempDir.h"

namespace {

// The same sizes go to ProfileWorld and to each ProfileRecordReader call here. If they differed,
// the second reading would judge ownership against another store than the game did.
constexpr size_t kBalls = 8;
constexpr size_t kEffects = 6;
// Longer lines would quote more than a short prefix of a value.
constexpr size_t kLongestLogLine = 400;

// What makes a loaded profile unplayable, or empty.
std::string unplayable(const PlayerData::Data& d) {
    if (d.level < 0 || d.level > ProfileRecordReader::kMaxLevel) return "level out of range";
    if (d.mouseSensitivity < 0 || d.mouseSensitivity > ProfileRecordReader::kMaxSensitivity)
        return "mouseSensitivity out of range";
    if (d.diamond < 0 || d.bestScore < 0 || d.dayLife < 0 || d.daySign < 0) return "a negative count";
    // Bits 1 to 7 are allowed: 0x02 passes, while 0x03 leaves bit 0 set and 0x100 lies above the
    // mask.
    if ((d.daySign & ~0xFE) != 0) return "daySign holds bits that are not sign-in days";
    if (d.preDaySign < 0 || d.preGetDayLife < 0) return "a negative day";
    // The size is tested before element 0, so an empty list is reported rather than indexed. The
    // first ball, like the first effect below, must always be owned.
    if (d.unlockBall.size() < kBalls || !d.unlockBall[0]) return "unlockBall does not cover the store";
    if (d.unlockEffect.size() < kEffects || !d.unlockEffect[0])
        return "unlockEffect does not cover the store";
    // The cast makes a negative choice a huge number, so one comparison covers both ends. The
    // indexing relies on the size check above having passed.
    if (size_t(d.ballMaterial) >= kBalls || !d.unlockBall[size_t(d.ballMaterial)]) return "ball not owned";
    if (size_t(d.ballEffect) >= kEffects || !d.unlockEffect[size_t(d.ballEffect)]) return "effect not owned";
    return "";
}

std::string longLine(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.size() > kLongestLogLine)
            return "a log line of " + std::to_string(line.size()) + " characters";
    return "";
}

// The saved record must read back as itself, with nothing to repair.
std::string roundTripFault(const std::string& saved, const PlayerData::Data& inUse) {
    // Two separate demands: nothing to repair, and equal data. A record could read without repairs
    // and still have lost a value.
    ProfileRecordReader::Result again = ProfileRecordReader::read(saved, kBalls, kEffects);
    if (again.unreadable || !again.repairs.empty()) return "the saved record needs repair: " + saved;
    if (!(again.data == inUse)) return "the saved record reads back differently: " + saved;
    return "";
}

int abortOn(const std::string& fault) {
    if (fault.empty()) return 0;
    std::fprintf(stderr, "fault: %s\n", fault.c_str());
    std::abort();
}

}  // namespace

std::string profileRecordFault(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Created before the world starts, so that lines logged while the record loads are captured
    // too.
    engine::LogCapture log;
    ProfileWorld w(kBalls, kEffects);
    w.store.values[PlayerData::kStoreKey] = text;
    PlayerData* player = w.start();
    w.frames(60);  // one save

    if (std::string f = unplayable(player->data); !f.empty()) return f;
    if (std::string f = longLine(log.lines); !f.empty()) return f;
    // A second, independent reading of the input tells whether the game had something to mend,
    // instead of trusting what the game reports.
    ProfileRecordReader::Result read = ProfileRecordReader::read(text, kBalls, kEffects);
    const bool mended = read.unreadable || !read.repairs.empty();
    // Holds both ways: a mended record must have a copy kept aside, and one that read without
    // repairs must not.
    if (mended != !w.store.keptAside.empty()) return "the record as read is not kept aside";
    if (mended && w.store.keptAside.front().text != text) return "the copy kept aside differs";
    const std::string saved = w.store.values.at(PlayerData::kStoreKey);
    if (saved != PlayerData::toJson(player->data)) return "the saved record is not the profile in use";
    return roundTripFault(saved, player->data);
}

int fuzzProfileRecord(const uint8_t* data, size_t size) {
    return abortOn(profileRecordFault(data, size));
}

std::string preferenceStoreFileFault(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::test::TempDir dir;
    platform::test::writeFile(dir / platform::FilePreferenceStore::kFileName, bytes);
    std::vector<std::string> lines;
    auto log = [&lines](const std::string& line) { lines.push_back(line); };
    engine::LogCapture gameLog;
    // Copied out of the block below, because the player is gone by the time the saved record is
    // compared.
    PlayerData::Data inUse;
    try {
        // The store and the world end with this block, so the reopening below sees only what was
        // written to disk. The store is declared first and so outlives the world using it.
        platform::FilePreferenceStore store(dir.path(), log);
        ProfileWorld w(kBalls, kEffects);
        PlayerData* player = w.start(&store, &w.clock);
        w.frames(60);
        if (!player->saveNow())
            return "the profile could not be saved: " + player->lastSaveError().value_or("");
        inUse = player->data;
        if (std::string f = unplayable(inUse); !f.empty()) return f;
    } catch (const std::exception& e) {
        return std::string("the start failed: ") + e.what();
    }
    // The store logs through its callback and the game through the engine's log; both must keep to
    // the length limit.
    lines.insert(lines.end(), gameLog.lines.begin(), gameLog.lines.end());
    if (std::string f = longLine(lines); !f.empty()) return f;

    std::vector<std::string> reopenLines;
    std::unique_ptr<platform::FilePreferenceStore> reopened;
    try {
        reopened = std::make_unique<platform::FilePreferenceStore>(
            dir.path(), [&](const std::string& l) { reopenLines.push_back(l); });
    } catch (const std::exception& e) {
        return std::string("the store the game wrote cannot be opened: ") + e.what();
    }
    // Whatever state the input file was in, the file left behind must open without a single log
    // line.
    if (!reopenLines.empty()) return "the store the game wrote is unreadable: " + reopenLines.front();
    std::optional<std::string> record = reopened->getString(PlayerData::kStoreKey);
    if (!record) return "no profile record was saved";

    // Nothing is lost: an unreadable file is kept whole beside the store; a readable one keeps
    // its other keys, and a record that needed mending is kept beside it as read.
    std::optional<std::string> storeAside, recordAside;
    // rfind with position 0 is a test for a prefix. The optionals stay unset when no such file
    // exists, which differs from a file kept aside with nothing in it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.unreadable-", 0) == 0) storeAside = platform::test::readFile(entry.path());
        if (name.rfind("gdata.unreadable-", 0) == 0) recordAside = platform::test::readFile(entry.path());
    }
    // Three cases: an unreadable file is compared byte for byte, a readable one key by key, and an
    // empty one is skipped, since it held nothing to lose and would not parse as JSON.
    if (storeAside) {
        if (*storeAside != bytes) return "the unreadable store was not kept whole";
    } else if (!bytes.empty()) {
        const nlohmann::json original = nlohmann::json::parse(bytes);  // the store read it
        for (const auto& [key, value] : original.items()) {
            if (key == PlayerData::kStoreKey) {
                ProfileRecordReader::Result read = ProfileRecordReader::read(value, kBalls, kEffects);
                // An unset optional never equals a string, so a missing copy is reported just like
                // a differing one.
                if ((read.unreadable || !read.repairs.empty()) && recordAside != value.get<std::string>())
                    return "the record as read was not kept aside";
            } else if (reopened->getString(key) != value.get<std::string>()) {
                return "the key \"" + key + "\" was lost";
            }
        }
    }
    return roundTripFault(*record, inUse);
}

int fuzzPreferenceStoreFile(const uint8_t* data, size_t size) {
    return abortOn(preferenceStoreFileFault(data, size));
}
