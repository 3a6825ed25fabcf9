/*
 * Holds the memory, file and web preference stores to one contract by running the same tests on
 * each. A StoreKind supplies a name and a factory; the fixture calls the factory with its own
 * temporary directory, and the tests then see a plain PreferenceStore. The web store needs a
 * storage to work on, so an adapter owns both and passes the calls through. A last test covers the
 * record of kept-aside texts that the memory store offers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/MemoryPreferenceStore.h"
#include "platform/WebPreferenceStore.h"
#include "platform/files/FilePreferenceStore.h"
#include "tests/fakes/FakeWebStorage.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

// The page's store over a storage of its own.
struct OwnedWebStore {
    // Declared before the store, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    test::FakeWebStorage storage;
    WebPreferenceStore store{storage, [](const std::string&) {}};
};

// Lets the factory return one object that keeps the fake storage alive as long as the store.
class OwningWebStore final : public PreferenceStore {
public:
    // This override hides the base's getString with a default. The tests still reach that one
    // because they call through PreferenceStore.
    std::optional<std::string> getString(const std::string& key) const override { return web_->store.getString(key); }
    void setString(const std::string& key, const std::string& value) override { web_->store.setString(key, value); }
    bool hasKey(const std::string& key) const override { return web_->store.hasKey(key); }
    void keepAside(const std::string& key, const std::string& text) override { web_->store.keepAside(key, text); }

private:
    std::unique_ptr<OwnedWebStore> web_ = std::make_unique<OwnedWebStore>();
};

// What every preference store does, run on each kind.
struct StoreKind {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    // The caller owns the result. The directory matters to the file store alone; the other two
    // ignore it.
    std::function<std::unique_ptr<PreferenceStore>(const test::TempDir&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StoreKind's namespace.
// Without it a failure would print the object's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<PreferenceStore> open() { return GetParam().open(dir_); }
    // A member, so it outlives the store a test holds in a local variable.
    test::TempDir dir_;
};

TEST_P(PreferenceStoreContract, GivesBackWhatWasSet) {
    auto store = open();
    const std::string record = R"({"level":3,"diamond":120,"musicOn":true,"unlockBall":[true,false]})";
    store->setString("gdata", record);
    store->setString("other", "");
    EXPECT_EQ(store->getString("gdata"), record);
    EXPECT_EQ(store->getString("gdata", "default"), record);
    EXPECT_EQ(store->getString("other"), "");
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(store->getString("other", "default"), "");
    EXPECT_TRUE(store->hasKey("gdata"));
    EXPECT_TRUE(store->hasKey("other"));

    store->setString("gdata", "{}");
    EXPECT_EQ(store->getString("gdata"), "{}");
}

TEST_P(PreferenceStoreContract, MissingKeyGivesTheDefault) {
    auto store = open();
    EXPECT_EQ(store->getString("gdata"), std::nullopt);
    EXPECT_EQ(store->getString("gdata", R"({"level":0})"), R"({"level":0})");
    EXPECT_FALSE(store->hasKey("gdata"));
    // The keys differ in the last letter only: a near match must not count as the key.
    store->setString("gdatb", "x");
    EXPECT_FALSE(store->hasKey("gdata"));
    EXPECT_EQ(store->getString("gdata", "fallback"), "fallback");
}

TEST_P(PreferenceStoreContract, KeepAsideLeavesTheValueAlone) {
    auto store = open();
    store->setString("gdata", "{broken");
    // Keeping aside makes a copy and does not move the value, so the damaged text can still be
    // read under its key.
    store->keepAside("gdata", "{broken");
    EXPECT_EQ(store->getString("gdata"), "{broken");
}

INSTANTIATE_TEST_SUITE_P(
    AllStores, PreferenceStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const test::TempDir&) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<MemoryPreferenceStore>();
                              }},
                    StoreKind{"File",
                              [](const test::TempDir& dir) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<FilePreferenceStore>(dir.path(),
                                                                               [](const std::string&) {});
                              }},
                    StoreKind{"Web",
                              [](const test::TempDir&) -> std::unique_ptr<PreferenceStore> {
                                  return std::make_unique<OwningWebStore>();
                              }}),
    [](const testing::TestParamInfo<StoreKind>& kind) { return kind.param.name; });

TEST(MemoryPreferenceStore, RecordsWhatIsKeptAside) {
    MemoryPreferenceStore store;
    store.keepAside("gdata", "first");
    store.keepAside("gdata", "second");
    // Both texts stay under the same key, in order: the second does not overwrite the first.
    EXPECT_EQ(store.keptAside,
              (std::vector<MemoryPreferenceStore::KeptAside>{{"gdata", "first"}, {"gdata", "second"}}));
}

}  // namespace
}  // namespace platform
