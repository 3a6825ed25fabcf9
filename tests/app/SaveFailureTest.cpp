// A store that stops taking writes while the game runs (disk full, a read-only or removed folder).
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "game/profile/PlayerData.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/StorageError.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"

namespace {

// An in-memory store whose writes can be made to fail.
class FailingStore final : public platform::PreferenceStore {
public:
    using PreferenceStore::getString;
    std::optional<std::string> getString(const std::string& key) const override {
        return inner.getString(key);
    }
    void setString(const std::string& key, const std::string& value) override {
        // The check comes before the write, so a failed save leaves the stored text untouched and
        // the old record can still be read back.
        if (failing)
            throw platform::StorageError("cannot write /profile/prefs.json.tmp: No space left on device");
        inner.setString(key, value);
    }
    bool hasKey(const std::string& key) const override { return inner.hasKey(key); }
    void keepAside(const std::string& key, const std::string& text) override { inner.keepAside(key, text); }

    // Left open to the test, which seeds and reads records here directly, whatever the failing
    // switch says.
    platform::MemoryPreferenceStore inner;
    bool failing = false;
};

TEST(SaveFailureTest, TheGameGoesOnShowsANoteAndSavesAgainWhenItCan) {
    engine::LogCapture log;
    FailingStore store;
    store.inner.values["gdata"] = R"({"level":4})";
    platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 12, 23, 12));
    // The options carry only the addresses of the store and the clock. Both are declared before
    // the session, so they are destroyed after it.
    GameSession::Options options;
    options.store = &store;
    options.clock = &clock;
    options.seed = 3;
    GameSession session(ContentLoader::loadFile(ContentLoader::defaultPath()), options);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) session.step();
    };

    store.failing = true;
    PlayerData::ins->data.level = 5;
    frames(150);
    EXPECT_EQ(store.inner.values.at("gdata"), R"({"level":4})") << "the record on disk stays whole";
    EXPECT_EQ(session.screenNote().showing(), GameSession::kSaveFailedNote);
    EXPECT_FALSE(session.finalSave());
    EXPECT_EQ(session.profileSaveError(), "cannot write /profile/prefs.json.tmp: No space left on device");
    int failureLines = 0;
    // rfind with position 0 can match only at the start of the line, so each line adds 1 or 0. The
    // count comes after finalSave has failed too, so repeated failures must still give a single
    // line.
    for (const std::string& line : log.lines) failureLines += line.rfind("profile: could not save", 0) == 0;
    EXPECT_EQ(failureLines, 1);

    store.failing = false;
    frames(60);
    // The comma after the 5 keeps a level such as 50 from matching. It also shows that a full
    // record replaced the seeded one, which held nothing but the level.
    EXPECT_NE(store.inner.values.at("gdata").find("\"level\":5,"), std::string::npos);
    EXPECT_EQ(session.profileSaveError(), std::nullopt);
    EXPECT_TRUE(session.finalSave());
    frames(120);
    EXPECT_EQ(session.screenNote().showing(), "") << "the note goes once saving works";
}

}  // namespace
