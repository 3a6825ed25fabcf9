/*
 * Pins how the player's profile is loaded, repaired, saved once a second and topped up with daily
 * tokens. Most tests put a JSON text under the key gdata, start a player in a ProfileWorld, and
 * compare the resulting record, the log and the copies kept aside. The start does a first pass
 * that refills but does not save; later passes come every 60 frames and save before they refill.
 * Tests that pass a null clock do so to keep the refill from changing the record they compare.
 */
#include "game/profile/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "game/profile/ProfileRecordReader.h"
#include "platform/StorageError.h"
#include "platform/files/FilePreferenceStore.h"
#include "tests/game/profile/ProfileWorld.h"
#include "tests/platform/TempDir.h"

namespace {

using Data = PlayerData::Data;
using platform::ticksFromCivil;

// A store that notes the frame of every write and can be told to fail.
class ScriptedStore final : public platform::PreferenceStore {
public:
    // Keeps a reference to the world for its frame count, so the world has to be created before
    // the store.
    explicit ScriptedStore(const engine::World& w) : world(w) {}

    using PreferenceStore::getString;
    // Overriding one overload hides the others of that name in the base class; the using line
    // above brings them back.
    std::optional<std::string> getString(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void setString(const std::string& key, const std::string& value) override {
        // Throws before anything is changed, so a failed write leaves the old value in place and
        // notes no frame.
        if (failWrites)
            throw platform::StorageError("cannot write /profile/prefs.json: No space left on device");
        values[key] = value;
        writeFrames.push_back(world.frameCount());
    }
    bool hasKey(const std::string& key) const override { return values.contains(key); }
    // When it does not fail it drops the text, so tests that look at the kept copies use the
    // ProfileWorld's own store.
    void keepAside(const std::string&, const std::string&) override {
        if (failKeepAside)
            throw platform::StorageError(
                "cannot write /profile/gdata.unreadable.json: Read-only file system");
    }

    const engine::World& world;
    std::map<std::string, std::string> values;
    std::vector<uint64_t> writeFrames;
    bool failWrites = false;
    bool failKeepAside = false;
};

// The first-run record after repair against a catalogue of the given sizes, before any refill.
Data repairedFirstRun(size_t balls, size_t effects) {
    // Both sizes must be at least 1, because entry 0 is written after the lists are sized.
    Data d = PlayerData::firstRunData();
    d.unlockBall.assign(balls, false);
    d.unlockBall[0] = true;
    d.unlockEffect.assign(effects, false);
    d.unlockEffect[0] = true;
    return d;
}

// Counts lines, not occurrences: a line that has the text twice adds one.
int linesContaining(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines) n += line.find(text) != std::string::npos;
    return n;
}

TEST(PlayerDataTest, FirstRunWithAnEmptyStore) {
    ProfileWorld w(5, 3);
    PlayerData* player = w.start();

    EXPECT_EQ(PlayerData::ins, player);
    Data expected = repairedFirstRun(5, 3);
    // The first pass hands out today's tokens at once: none, only the free effect is owned.
    expected.preGetDayLife = kDay;
    // Tokens equal the effects owned beyond the first, so one owned effect gives none, though the
    // day is still marked as served.
    expected.dayLife = 0;
    EXPECT_EQ(player->data, expected);
    EXPECT_EQ(player->data.unlockBall, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(w.store.hasKey("gdata")) << "the first pass saves nothing";
}

TEST(PlayerDataTest, WithoutStoreOrClockNothingPersistsAndNothingIsRefilled) {
    ProfileWorld w(2, 2);
    PlayerData* player = w.start(nullptr, nullptr);
    // Two passes and an explicit save have to get through without a store or a clock and leave the
    // record as it was loaded.
    w.frames(120);
    player->saveNow();
    EXPECT_EQ(player->data, repairedFirstRun(2, 2));
}

TEST(PlayerDataTest, FirstSaveOneSecondAfterCreationThenOnceASecond) {
    ProfileWorld w;
    ScriptedStore store(w.world);
    PlayerData* player = w.start(&store, &w.clock);

    // Frame 90 lies between the passes at 60 and 120, so the change below is first written at
    // frame 120. The 510 frames that follow end at 600, which makes ten writes in all.
    w.frames(90);
    player->data.diamond = 7;  // changed between two passes: the next pass saves it
    w.frames(510);

    EXPECT_EQ(store.writeFrames, (std::vector<uint64_t>{60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
    EXPECT_EQ(store.values.at("gdata"), PlayerData::toJson(player->data));
    EXPECT_NE(store.values.at("gdata").find("\"diamond\":7,"), std::string::npos);
}

TEST(PlayerDataTest, SavedRecordIsOneJsonObjectInFieldOrder) {
    ProfileWorld w(2, 1);
    w.start();
    w.frames(60);
    // The exact text matters, key order and lack of spaces included, because other tests search
    // the saved record for neighbouring keys. The day is already filled in, since the first pass
    // ran before this save.
    EXPECT_EQ(w.store.values.at("gdata"),
              R"({"level":0,"diamond":0,"musicOn":true,"effectOn":true,"mouseSensitivity":5,)"
              R"("unlockBall":[true,false],"unlockEffect":[true],"ballMaterial":0,"ballEffect":0,)"
              R"("daySign":0,"preDaySign":0,"bestScore":0,"noad":false,"preGetDayLife":739967,"dayLife":0})");
}

TEST(PlayerDataTest, RecordSurvivesARoundTripThroughTheDurableStore) {
    platform::test::TempDir dir;
    Data saved;
    {
        platform::FilePreferenceStore store(dir.path());
        ProfileWorld w(5, 3);
        PlayerData* player = w.start(&store, &w.clock);
        // The values must survive the checks made on loading: ball 3 and effect 1 are marked as
        // owned, the sensitivity is within 10, and daySign 14 uses only bits 1 to 3. A value out
        // of range would come back changed.
        Data& d = player->data;
        d.level = 41;
        d.diamond = 1520;
        d.musicOn = false;
        d.effectOn = false;
        d.mouseSensitivity = 9;
        d.unlockBall = {true, false, true, true, false};
        d.unlockEffect = {true, true, false};
        d.ballMaterial = 3;
        d.ballEffect = 1;
        d.daySign = 14;
        d.preDaySign = 739'960;
        d.bestScore = 4210;
        d.noad = true;
        // Today's date, so the first pass after reopening does not refill and the saved token
        // count is what comes back.
        d.preGetDayLife = kDay;
        d.dayLife = 1;
        saved = d;
        player->saveNow();  // as on shutdown
    }
    // A new store on the same directory, opened after the first is gone, so the record can only
    // come from the files.
    platform::FilePreferenceStore reopened(dir.path());
    ProfileWorld w(5, 3);
    EXPECT_EQ(w.start(&reopened, &w.clock)->data, saved);
}

TEST(PlayerDataTest, MissingKeysReadAsZeroFalseOrEmpty) {
    ProfileWorld w(3, 2);
    w.store.values["gdata"] = "{}";
    PlayerData* player = w.start(&w.store, nullptr);
    // Plain defaults, not firstRunData: a missing key reads as zero or false, while a key with a
    // wrong type takes its first-run value. The sensitivity, for example, is 5 on a first run but
    // 0 here.
    Data expected;
    expected.unlockBall = {true, false, false};
    expected.unlockEffect = {true, false};
    EXPECT_EQ(player->data, expected);
}

TEST(PlayerDataTest, UnlockListsAreRepairedAgainstTheCatalogue) {
    struct Case {
        std::string stored;
        size_t catalogue;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"[false,true]", 5, {true, true, false, false, false}},  // the catalogue grew; entry 0 is owned
        {"[]", 3, {true, false, false}},
        {"[true,false,true]", 3, {true, false, true}},
        {"[false,false,false,false,false,false]",
         4,
         {true, false, false, false, false, false}},  // longer stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProfileWorld w(c.catalogue, c.catalogue);
        // The same list goes into both fields, as balls and effects follow the same rule; the
        // level shows that the rest of the record is left alone.
        w.store.values["gdata"] =
            R"({"level":12,"unlockBall":)" + c.stored + R"(,"unlockEffect":)" + c.stored + "}";
        PlayerData* player = w.start();
        EXPECT_EQ(player->data.unlockBall, c.expected);
        EXPECT_EQ(player->data.unlockEffect, c.expected);
        EXPECT_EQ(player->data.level, 12);
    }
}

TEST(PlayerDataTest, UnlockListsAreMendedEntryByEntry) {
    struct Case {
        std::string stored;
        std::vector<bool> expected;
        bool repaired;
    };
    // Builds 5000 entries with only 0 and 3 true. The result must stop at kMaxUnlockEntries and
    // still have both, so the list is cut at the end and not thrown away.
    std::string longList = "[true";
    for (size_t i = 1; i < 5000; ++i) longList += i == 3 ? ",true" : ",false";
    longList += "]";
    std::vector<bool> longExpected(ProfileRecordReader::kMaxUnlockEntries, false);
    longExpected[0] = longExpected[3] = true;
    // Repaired means that a copy of the record was kept. An entry that is not true or false
    // becomes false without moving its neighbours, and that counts; filling up to the catalogue or
    // granting entry 0 does not. The first list has six entries against a catalogue of five and
    // stays at six.
    const Case cases[] = {
        {R"([true,true,1,true,null,true])", {true, true, false, true, false, true}, true},
        {R"([false,true])", {true, true, false, false, false}, false},  // entry 0 is always owned
        {R"("yes")", {true, false, false, false, false}, true},
        {R"([[true],{"a":true}])", {true, false, false, false, false}, true},
        {longList, longExpected, true},  // longer than any store: the rest would make saves too large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 40));
        engine::LogCapture log;
        ProfileWorld w(5, 3);
        w.store.values["gdata"] = "{\"unlockBall\":" + c.stored + "}";
        const Data& d = w.start()->data;
        EXPECT_EQ(d.unlockBall, c.expected);
        EXPECT_EQ(w.store.keptAside.size(), c.repaired ? 1u : 0u);
        // The stored list may be thousands of characters long, so a message that quoted all of it
        // would fail here.
        for (const std::string& line : log.lines) EXPECT_LT(line.size(), 300u) << "quotes a short prefix only";
    }
}

TEST(PlayerDataTest, ContinueTokensAreRefilledOnceEachNewLocalDay) {
    ProfileWorld w(5, 3);
    // Three effects owned: two tokens a day. Yesterday's leftovers do not carry over.
    w.store.values["gdata"] = R"({"unlockEffect":[true,true,true],"preGetDayLife":739966,"dayLife":7})";
    PlayerData* player = w.start();
    EXPECT_EQ(player->data.dayLife, 2);
    EXPECT_EQ(player->data.preGetDayLife, kDay);

    struct Step {
        const char* what;
        int64_t clock;
        int dayLifeBefore;  // -1: left as it is
        int dayLife;
        int64_t preGetDayLife;
    };
    // The steps build on each other. Only a day later than the stored one refills, and the stored
    // day never moves back: after the clock returns to the 18th it stays at kDay + 2, so reaching
    // the 20th again gives nothing and the 21st is the next refill.
    const Step steps[] = {
        {"same day, tokens spent", ticksFromCivil(2026, 12, 18, 23, 59, 59), 0, 0, kDay},
        {"local midnight", ticksFromCivil(2026, 12, 19, 0, 0, 0), -1, 2, kDay + 1},
        {"later that day", ticksFromCivil(2026, 12, 19, 8, 0, 0), 0, 0, kDay + 1},
        {"next day replaces the count", ticksFromCivil(2026, 12, 20, 12), 5, 2, kDay + 2},
        {"clock set back", ticksFromCivil(2026, 12, 18, 12), 1, 1, kDay + 2},
        {"back on the day it stood at", ticksFromCivil(2026, 12, 20, 23), -1, 1, kDay + 2},
        {"past it again", ticksFromCivil(2026, 12, 21, 0, 0, 1), -1, 2, kDay + 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        w.clock.set(s.clock);
        if (s.dayLifeBefore >= 0) player->data.dayLife = s.dayLifeBefore;
        // The second pass on the same day must change nothing, so a refill at every pass would
        // show up where spent tokens are expected to stay at 0.
        w.frames(120);  // two passes
        EXPECT_EQ(player->data.dayLife, s.dayLife);
        EXPECT_EQ(player->data.preGetDayLife, s.preGetDayLife);
    }
}

// A pass saves the record as it stands, then hands out the tokens: a new day's refill is saved
// at the pass after it.
TEST(PlayerDataTest, APassSavesBeforeItRefillsTheTokens) {
    ProfileWorld w(5, 3);
    // No day is stored, so it reads as 0 and the first pass hands out two tokens for today.
    w.store.values["gdata"] = R"({"unlockEffect":[true,true,true]})";
    PlayerData* player = w.start();
    w.frames(60);  // the first save
    // Spends the tokens in memory, which lets the saved text show which side of the refill it was
    // written on.
    player->data.dayLife = 0;
    w.clock.set(ticksFromCivil(2026, 12, 19, 0, 0, 1));
    w.frames(60);
    ASSERT_EQ(player->data.dayLife, 2);
    ASSERT_EQ(player->data.preGetDayLife, kDay + 1);
    const std::string saved = *w.store.getString("gdata");
    // The pass wrote the old day with no tokens although memory already has the new day with two.
    // The search relies on these two keys being neighbours in the record.
    EXPECT_NE(saved.find("\"preGetDayLife\":739967,\"dayLife\":0"), std::string::npos) << saved;
    w.frames(60);
    EXPECT_EQ(*w.store.getString("gdata"), PlayerData::toJson(player->data));
}

TEST(PlayerDataTest, ExtraScoreAndDailyTokensCountOwnedItemsBeyondTheFirst) {
    struct Case {
        std::vector<bool> owned;
        int beyondFirst;
    };
    // An empty list must give 0 and not -1. In the last row five of seven are owned, which leaves
    // 4 once the first is taken off.
    const Case cases[] = {
        {{}, 0},
        {{true}, 0},
        {{true, false, false}, 0},
        {{true, true, true, true, true}, 4},
        {{true, false, true, false, true, true, true}, 4},
    };
    ProfileWorld w;
    PlayerData* player = w.start();
    for (const Case& c : cases) {
        player->data.unlockBall = c.owned;
        player->data.unlockEffect = c.owned;
        EXPECT_EQ(player->extraScore(), c.beyondFirst);
        EXPECT_EQ(player->effectPrizeLife(), c.beyondFirst);
    }
}

TEST(PlayerDataTest, UnreadableRecordIsKeptAsideAndANewProfileStarts) {
    // The last three are valid JSON, but none is an object, so they count as unreadable just like
    // the broken texts.
    const std::string texts[] = {R"({"level":12,"diamond":)", "", "not json", "[1,2]", "null", R"("gdata")"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        ProfileWorld w(3, 2);
        w.store.values["gdata"] = text;
        PlayerData* player = w.start(&w.store, nullptr);

        EXPECT_EQ(player->data, repairedFirstRun(3, 2));
        EXPECT_EQ(w.store.keptAside,
                  (std::vector<platform::MemoryPreferenceStore::KeptAside>{{"gdata", text}}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(linesContaining(log, "\"gdata\""), 1);
        EXPECT_EQ(linesContaining(log, "kept it aside"), 1);
        // The first save writes the new profile over the unreadable text, which is why the copy
        // has to exist before then.
        w.frames(60);
        EXPECT_EQ(w.store.values.at("gdata"), PlayerData::toJson(player->data));
    }
}

TEST(PlayerDataTest, LoadingStopsWhenTheUnreadableRecordCannotBeKeptAside) {
    // Unreadable, or readable only after a repair: either way the record as read must be kept first.
    for (const std::string text : {"{broken", R"({"level":-2})"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        ProfileWorld w;
        ScriptedStore store(w.world);
        store.values["gdata"] = text;
        store.failKeepAside = true;
        // Built by hand because finishLoading is expected to throw and has to be called inside the
        // check.
        w.player = w.world.createObject("playerData")->addComponent<PlayerData>();
        w.player->store = &store;
        EXPECT_THROW(w.world.finishLoading(), platform::StorageError);
        // A failed load must not leave a player behind, since one that kept saving would replace
        // the record that could not be copied.
        EXPECT_EQ(PlayerData::ins, nullptr);
        EXPECT_EQ(store.values.at("gdata"), text);
        EXPECT_EQ(linesContaining(log, "kept it aside"), 0) << "nothing was kept";
    }
}

TEST(PlayerDataTest, MistypedFieldsTakeTheirFirstRunValuesAndTheRestIsKept) {
    engine::LogCapture log;
    ProfileWorld w(5, 3);
    // Eleven fields are wrong, by type or by size. The ball list has two bad entries, 1 and 0,
    // because numbers are not taken for true and false, yet it gets a single message.
    const std::string text =
        R"({"level":12,"diamond":"120","musicOn":1,"effectOn":false,"mouseSensitivity":true,)"
        R"("unlockBall":[1,0,true],"unlockEffect":[true,"yes"],"ballMaterial":2,"ballEffect":null,)"
        R"("daySign":3.5,"preDaySign":739960,"bestScore":2147483648,"noad":"false",)"
        R"("preGetDayLife":9223372036854775808,"dayLife":{"n":1}})";
    w.store.values["gdata"] = text;
    PlayerData* player = w.start(&w.store, nullptr);

    Data expected = repairedFirstRun(5, 3);
    expected.level = 12;
    expected.effectOn = false;
    // Entry 0 was stored as the number 1 and read as false; it is true in the expected record
    // because the first ball is always granted.
    expected.unlockBall[2] = true;  // the good entry stays
    expected.ballMaterial = 2;
    expected.preDaySign = 739'960;
    // The stored number is INT32_MAX + 1, which must be clamped and not wrap to a negative score.
    expected.bestScore = INT32_MAX;               // a number too large is held at the top
    expected.preGetDayLife = 3'652'058;           // the last day a clock can show
    EXPECT_EQ(player->data, expected);
    EXPECT_EQ(w.store.keptAside, (std::vector<platform::MemoryPreferenceStore::KeptAside>{{"gdata", text}}));
    const char* mistyped[] = {"diamond",      "musicOn",       "mouseSensitivity", "unlockBall",
                              "unlockEffect", "ballEffect",    "daySign",          "bestScore",
                              "noad",         "preGetDayLife", "dayLife"};
    EXPECT_EQ(log.lines.size(), std::size(mistyped));
    // The closing quote in the search ties each message to the whole key, and together with the
    // total above it allows exactly one line per field.
    for (const char* key : mistyped)
        EXPECT_EQ(linesContaining(log, std::string("\"") + key + "\" in"), 1) << key;
}

// Every number is held inside what the game can use; a whole number written as 1E2 or 12.0 is
// that number, and only a clamp or a replacement counts as a repair.
TEST(PlayerDataTest, NumbersAreHeldInsideWhatTheGameCanUse) {
    struct Case {
        std::string key;
        std::string stored;
        int64_t expected;
        bool repaired;
    };
    // A whole number outside the range goes to the nearest bound, even when it does not fit in 64
    // bits, while a fraction such as 3.5 is replaced by the first-run value and not rounded. For
    // daySign the bits are masked instead: 254 is bits 1 to 7, 258 is 256 + 2 and keeps 2, and 1
    // has only bit 0 and becomes 0. The value -2 has every bit but bit 0 set, so all seven days
    // stay.
    const Case cases[] = {
        {"level", "1000000", 1'000'000, false},
        {"level", "2147483647", 1'000'000, true},
        {"level", "-2", 0, true},
        {"level", "-2147483649", 0, true},
        {"level", "18446744073709551616", 1'000'000, true},
        {"level", "12.0", 12, false},
        {"level", "1E2", 100, false},
        {"level", "1e300", 1'000'000, true},
        {"level", "-0.0", 0, false},
        {"level", "3.5", 0, true},
        {"mouseSensitivity", "10", 10, false},
        {"mouseSensitivity", "2147483647", 10, true},
        {"mouseSensitivity", "-2", 0, true},
        {"diamond", "2147483647", INT32_MAX, false},
        {"diamond", "-1", 0, true},
        {"bestScore", "-5", 0, true},
        {"dayLife", "-1", 0, true},
        // The sign-in days are a set of bits 1 to 7: the others are dropped, the days kept.
        {"daySign", "254", 254, false},
        {"daySign", "258", 2, true},
        {"daySign", "65535", 254, true},
        {"daySign", "255", 254, true},
        {"daySign", "1", 0, true},
        {"daySign", "1E1", 10, false},
        {"daySign", "-2", 254, true},
        {"daySign", "18446744073709551614", 254, true},
        {"preDaySign", "739960", 739'960, false},
        {"preDaySign", "9223372036854775807", 3'652'058, true},
        {"preDaySign", "-9223372036854775808", 0, true},
        {"preGetDayLife", "-1", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + c.stored);
        engine::LogCapture log;
        ProfileWorld w;
        w.store.values["gdata"] = "{\"" + c.key + "\":" + c.stored + "}";
        // Without a clock no refill runs, so dayLife and preGetDayLife are seen as the reader left
        // them.
        const Data& d = w.start(&w.store, nullptr)->data;
        // The fields differ in width; widening them all to 64 bits lets one table look them up by
        // key.
        const std::map<std::string, int64_t> read = {
            {"level", d.level},       {"mouseSensitivity", d.mouseSensitivity}, {"diamond", d.diamond},
            {"bestScore", d.bestScore}, {"dayLife", d.dayLife},                 {"daySign", d.daySign},
            {"preDaySign", d.preDaySign}, {"preGetDayLife", d.preGetDayLife}};
        EXPECT_EQ(read.at(c.key), c.expected);
        // The copy and the message go together: a value accepted as it stands, such as 12.0 or
        // 1E2, must cause neither.
        EXPECT_EQ(w.store.keptAside.size(), c.repaired ? 1u : 0u);
        EXPECT_EQ(linesContaining(log, "\"" + c.key + "\" in"), c.repaired ? 1 : 0);
    }
}

TEST(PlayerDataTest, ChosenItemsOutsideTheStoreOrNotOwnedAreResetTo0) {
    struct Case {
        int32_t ballMaterial, ballEffect;
        int32_t expectedMaterial, expectedEffect;
    };
    // Owned: balls 0, 2 and 4 of five, effects 0 and 2 of three.
    const Case cases[] = {
        {4, 2, 4, 2},
        {3, 1, 0, 0},  // in the store but not owned
        {5, 3, 0, 0},
        {-1, -1, 0, 0},
        {INT32_MAX, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ballMaterial) + ", " + std::to_string(c.ballEffect));
        engine::LogCapture log;
        ProfileWorld w(5, 3);
        w.store.values["gdata"] = R"({"unlockBall":[true,false,true,false,true],"unlockEffect":[true,false,true],)"
                                  "\"ballMaterial\":" + std::to_string(c.ballMaterial) +
                                  ",\"ballEffect\":" + std::to_string(c.ballEffect) + "}";
        const Data& d = w.start()->data;
        EXPECT_EQ(d.ballMaterial, c.expectedMaterial);
        EXPECT_EQ(d.ballEffect, c.expectedEffect);
        // Even when both choices are reset the record is kept aside once, while each reset choice
        // gets its own message.
        const bool reset = c.ballMaterial != c.expectedMaterial || c.ballEffect != c.expectedEffect;
        EXPECT_EQ(w.store.keptAside.size(), reset ? 1u : 0u);
        EXPECT_EQ(linesContaining(log, "\"ballMaterial\""), int(c.ballMaterial != c.expectedMaterial));
        EXPECT_EQ(linesContaining(log, "\"ballEffect\""), int(c.ballEffect != c.expectedEffect));
    }
}

TEST(PlayerDataTest, AFailedSaveIsLoggedOnceAndRetriedEverySecond) {
    engine::LogCapture log;
    ProfileWorld w;
    ScriptedStore store(w.world);
    store.values["gdata"] = R"({"level":7})";
    store.failWrites = true;
    PlayerData* player = w.start(&store, &w.clock);
    int notes = 0;
    player->onSaveFailed = [&notes] { ++notes; };
    player->data.level = 8;

    // Passes at frames 60, 120 and 180 all fail. The log gets one line for the whole run of
    // failures, but the callback runs at each of them.
    w.frames(180);
    EXPECT_EQ(store.values.at("gdata"), R"({"level":7})") << "the stored record stays whole";
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "profile: could not save: cannot write /profile/prefs.json: No space left on device"}));
    EXPECT_EQ(notes, 3) << "the window's note is shown at every failed pass";
    bool saved = true;
    // An explicit save reports the failure through its result and lastSaveError instead of
    // throwing.
    EXPECT_NO_THROW(saved = player->saveNow()) << "safe to call from the app's shutdown path";
    EXPECT_FALSE(saved);
    EXPECT_EQ(player->lastSaveError(), "cannot write /profile/prefs.json: No space left on device");

    store.failWrites = false;
    w.frames(60);
    // Frame 240 is the next regular pass, so the retry needs no special call; the failed attempts
    // left no entry because the store throws before noting one.
    EXPECT_EQ(store.writeFrames, (std::vector<uint64_t>{240}));
    EXPECT_EQ(store.values.at("gdata"), PlayerData::toJson(player->data));
    EXPECT_EQ(log.lines.back(), "profile: saved again");
    // The stored error is cleared by the successful pass, so a value here means that the latest
    // save failed.
    EXPECT_EQ(player->lastSaveError(), std::nullopt);
    EXPECT_TRUE(player->saveNow());
}

}  // namespace
