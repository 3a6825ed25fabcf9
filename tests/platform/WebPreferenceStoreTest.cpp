/*
 * Runs the preference store against a fake page storage and checks that a key maps straight to a
 * storage item, that an unreadable value is copied to a new key, and that a write that does not
 * fit throws without harming what is there. The fixture gives the store a log that appends to a
 * vector and a clock that stands still, so the tests can compare exact keys and line counts.
 */
#include "platform/WebPreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/StorageError.h"
#include "platform/local/FixedLocalClock.h"
#include "tests/fakes/FakeWebStorage.h"

namespace platform {
namespace {

struct WebStoreFixture : testing::Test {
    test::FakeWebStorage storage{200};
    std::vector<std::string> log;
    // The stamp comes out as 20261223-071501 on each call, so later copies of the same key collide
    // and need the -1 and -2 endings.
    std::shared_ptr<FixedLocalClock> clock = std::make_shared<FixedLocalClock>(ticksFromCivil(2026, 12, 23, 7, 15, 1));
    WebPreferenceStore store{storage, [this](const std::string& line) { log.push_back(line); }, clock};
};

TEST_F(WebStoreFixture, EachKeyIsAnItemOfThePageStorage) {
    store.setString("gdata", R"({"level":2})");
    EXPECT_EQ(storage.items.at("gdata"), R"({"level":2})");
    storage.items["gdata"] = R"({"level":5})";  // another tab of the page wrote it
    EXPECT_EQ(store.getString("gdata"), R"({"level":5})");
    EXPECT_TRUE(store.hasKey("gdata"));
    EXPECT_FALSE(store.hasKey("gdat"));
}

TEST_F(WebStoreFixture, UnreadableValueIsKeptAsideUnderATimestampedKeyNeverOverwritten) {
    storage.items["gdata"] = "{broken";
    store.keepAside("gdata", "{broken");
    store.keepAside("gdata", "{broken again");
    store.keepAside("gdata", "{and again");
    EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-071501"), "{broken");
    EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-071501-1"), "{broken again");
    EXPECT_EQ(storage.items.at("gdata.unreadable-20261223-071501-2"), "{and again");
    EXPECT_EQ(storage.items.at("gdata"), "{broken");  // the key's value is left as it is
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("gdata.unreadable-20261223-071501"), std::string::npos);
}

TEST_F(WebStoreFixture, FullStorageThrowsAndKeepsThePreviousRecord) {
    store.setString("gdata", R"({"level":1})");
    // 300 characters are more than the fake built with 200 accepts.
    EXPECT_THROW(store.setString("gdata", std::string(300, 'x')), StorageError);
    EXPECT_EQ(store.getString("gdata"), R"({"level":1})");
    EXPECT_THROW(store.keepAside("gdata", std::string(300, 'y')), StorageError);
    // One item means the refused copy left nothing behind under a new key.
    EXPECT_EQ(storage.items.size(), 1u);
}

}  // namespace
}  // namespace platform
