// The game on the page's storage: the profile record, a damaged one, a full storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "game/profile/PlayerData.h"
#include "platform/WebPreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"
#include "tests/fakes/FakeWebStorage.h"

namespace {

struct PageProfile : testing::Test {
    platform::FixedLocalClock clock{platform::ticksFromCivil(2026, 12, 23, 9, 30, 5)};
    platform::test::FakeWebStorage storage{4096};
    // The store gets a clock of its own, set to the same instant, so the name of a record kept
    // aside ends in 20261223-093005. It is built from storage and clock, which is why both are
    // declared before it.
    platform::WebPreferenceStore store{storage, engine::Log::line,
                                       std::make_shared<platform::FixedLocalClock>(clock.nowTicks())};
    engine::LogCapture log;

    GameSession::Options options() {
        GameSession::Options o;
        o.seed = 3;
        o.clock = &clock;
        o.store = &store;
        return o;
    }
    static const ContentData& content() {
        static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
        return data;
    }
    void seconds(GameSession& game, double s) {
        // Steps the world in fixed frames of 1/60 s and drops a part frame: 1.5 s is 90 steps. The
        // tests rely on a save falling within them.
        for (int i = 0; i < int(s * 60); ++i) game.world().step(1 / 60.f);
    }
};

TEST_F(PageProfile, RecordLivesInThePageStorageAcrossRuns) {
    {
        // The block ends the first session before the second one starts, so level 4 has to come
        // back through the storage.
        GameSession game(content(), options());
        PlayerData::ins->data.level = 4;
        seconds(game, 1.5);
    }
    ASSERT_TRUE(storage.items.count("gdata"));
    EXPECT_NE(storage.items.at("gdata").find("\"level\":4"), std::string::npos);
    GameSession again(content(), options());
    EXPECT_EQ(PlayerData::ins->data.level, 4);
}

TEST_F(PageProfile, DamagedRecordIsKeptAsideAndTheGameStartsAfresh) {
    // Cut off after a key, with no value and no closing brace, so not even the readable level 7 is
    // taken over.
    storage.items["gdata"] = R"({"level":7,"diamond")";
    GameSession game(content(), options());
    EXPECT_EQ(PlayerData::ins->data.level, 0);
    EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-093005"), R"({"level":7,"diamond")");
    seconds(game, 1.5);
    EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-093005"), R"({"level":7,"diamond")");
    EXPECT_NE(storage.items.at("gdata"), R"({"level":7,"diamond")");  // the fresh profile is saved
}

int linesWith(const engine::LogCapture& log, const std::string& text) {
    return int(std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// A damaged record long enough that the mended profile would fit over it where its copy does not.
TEST_F(PageProfile, DamagedRecordThatCannotBeKeptAsideIsNeverOverwrittenAndIsKeptOnceThereIsRoom) {
    // Spaces after a JSON value are legal, so the padding changes the record's size and not how it
    // reads.
    const std::string padding(800, ' ');
    // The first record cannot be parsed and gives level 0; the second is whole JSON with a
    // negative diamond count, so its level 7 survives the mending.
    const struct {
        std::string record;
        int level;  // in memory: a new profile, or the mended one
    } cases[] = {{R"({"level":7,"diamond")" + padding, 0}, {R"({"level":7,"diamond":-5})" + padding, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.substr(0, 30));
        storage.items.clear();
        log.lines.clear();
        storage.items["gdata"] = c.record;
        // With key names counted, gdata and filler leave 11 characters free: 5 + 820 + 6 + 3254 =
        // 4085 of 4096 in the first case. The copy's key alone takes 32.
        storage.items["filler"] = std::string(4096 - 6 - c.record.size() - 16, 'f');  // the copy does not fit
        GameSession::Options o = options();
        o.playOnWhenRecordCannotBeKept = true;
        GameSession game(content(), o);

        ASSERT_NE(PlayerData::ins, nullptr);
        EXPECT_EQ(PlayerData::ins->data.level, c.level);
        EXPECT_EQ(game.screenNote().showing(), GameSession::kNotSavingNote);
        EXPECT_EQ(linesWith(log, "playing on"), 1);
        PlayerData::ins->data.level = 9;
        seconds(game, 3);
        game.saveProfile();  // the page hidden
        EXPECT_EQ(storage.items.at("gdata"), c.record);
        EXPECT_EQ(storage.items.size(), 2u) << "nothing kept aside";
        EXPECT_EQ(linesWith(log, "kept"), 0) << "nothing claims to be kept";
        seconds(game, 3);
        EXPECT_EQ(game.screenNote().showing(), "") << "said once, not at every save";

        // With the filler gone the same session must both put the copy aside and write level 9,
        // without a restart.
        storage.items.erase("filler");
        seconds(game, 1.5);
        EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-093005"), c.record);
        EXPECT_NE(storage.items.at("gdata").find("\"level\":9"), std::string::npos) << "saved once it is kept";
    }
}

TEST_F(PageProfile, FullStorageIsOneLogLineAndThePreviousRecordStays) {
    std::string saved;
    {
        GameSession game(content(), options());
        seconds(game, 1.5);
        saved = storage.items.at("gdata");
        // The two key names take 11 of the 12 characters, leaving one free.
        storage.items["filler"] = std::string(4096 - saved.size() - 12, 'f');  // all but a few characters of the quota
        PlayerData::ins->data.diamond = 123456789;  // a longer record no longer fits
        seconds(game, 5);
        EXPECT_EQ(storage.items.at("gdata"), saved);
    }
    // Counted after the session is gone, so a failure logged while it closes would show too.
    const auto failures = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.find("profile: could not save") != std::string::npos;
    });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(storage.items.at("gdata"), saved);
}

}  // namespace
