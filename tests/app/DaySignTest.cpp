/*
 * Plays the seven-day sign-in calendar through its real cells and a clock that the tests set. The
 * profile keeps the days taken as bits in daySign, where bit n stands for day n, and the day of
 * the last take in preDaySign. The tests change these or tap a cell, let frames pass, and read the
 * calendar back as seven letters. Prizes are paid some frames after a take, so the later tests
 * close the panel, save or move the clock around that delay and check that each is paid once.
 */
#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "game/effects/EffectGold.h"
#include "game/screens/DaySignItem.h"
#include "game/screens/UIDaySign.h"
#include "platform/PreferenceStore.h"
#include "session/HeadlessRunner.h"
#include "tests/app/GameFixture.h"

namespace {

using engine::GameObject;

class DaySignTest : public GameTest {
protected:
    void open() {
        ui().pushUi(ui().panelDaySign.get());
        frames(1);
    }
    // Throws when the day has no cell, because a reference cannot say "none"; the test then fails
    // with the day in the message.
    DaySignItem& cell(int day) {
        for (GameObject* child : ui().panelDaySign->children())
            if (auto* item = child->getComponent<DaySignItem>(); item && item->day == day) return *item;
        throw std::runtime_error("no sign-in cell for day " + std::to_string(day));
    }
    // T taken, A available, W waiting, ? anything the calendar never shows.
    char state(int day) {
        DaySignItem& c = cell(day);
        auto on = [](const engine::Ref<GameObject>& o) { return o->activeSelf(); };
        bool picture = on(c.objDiamond1) || on(c.objDiamond2) || on(c.objDiamond3);
        // A taken cell shows its over mark and nothing else, so a leftover picture, button or
        // prize text leads to '?' and fails the comparison.
        if (on(c.objOver) && !on(c.objActive) && !picture && !on(c.btnSign) &&
            !c.txtPrize->gameObject().activeSelf())
            return 'T';
        // From here the cell is not taken, so it needs its active part and one of the first three
        // pictures, with the over mark and the fourth picture hidden.
        if (!on(c.objActive) || !picture || on(c.objOver) || on(c.objDiamond4)) return '?';
        // The button and the inactive mark exclude each other: a cell showing both or neither
        // falls through to '?'.
        if (on(c.btnSign) && !on(c.objInactive)) return 'A';
        if (!on(c.btnSign) && on(c.objInactive)) return 'W';
        return '?';
    }
    std::string calendar() {
        std::string s;
        for (int day = 1; day <= 7; ++day) s += state(day);
        return s;
    }
    // A press and release on the cell's button through the pointer, as a finger does.
    void tapTake(int day) {
        auto* button = cell(day).btnSign->getComponent<engine::Button>();
        float x = 0, y = 0;
        // The pointer works in pixels, so the button's centre is converted before the press.
        engine::UiInput::toPixels(session.world(), button->centerX(), button->centerY(), x, y);
        session.world().pointer().press(x, y);
        // A frame runs between press and release so that the game sees the pointer down before it
        // goes up.
        frames(1);
        session.world().pointer().release(x, y);
        frames(1);
    }
    int64_t today() const { return platform::dayIndex(clock.nowTicks()); }
    void nextDay() {
        clock.advance(platform::kTicksPerDay);
        frames(1);
    }
    PlayerData::Data& profile() { return PlayerData::ins->data; }
    // Days count from 1 and the prize list from 0: day 7 reads entry 6.
    int prize(int day) const { return Config::ins->dayPrize[size_t(day - 1)]; }
};

TEST_F(DaySignTest, CalendarStatesFollowTheProfileAndTheClock) {
    // It is only compared, never subtracted: today minus INT64_MIN would overflow, so the loop
    // picks 0 for this case instead.
    constexpr int64_t kNever = INT64_MIN;  // a fresh profile's preDaySign of 0
    // In 0b110 bits 1 and 2 are set, so days 1 and 2 are taken and day 3 is next. A value of -1
    // days ago puts the last take on tomorrow's date, and the next day is still open: it has to be
    // a different day, not a later one.
    struct Case {
        const char* what;
        int32_t daySign;
        int64_t lastTakeDaysAgo;  // preDaySign = today - this
        const char* expected;
    } cases[] = {
        {"fresh profile", 0, kNever, "AWWWWWW"},
        {"day 1 taken today", 0b10, 0, "TWWWWWW"},
        {"day 1 taken yesterday", 0b10, 1, "TAWWWWW"},
        {"two taken, three days away", 0b110, 3, "TTAWWWW"},
        {"clock set back a day after a take", 0b1110, -1, "TTTAWWW"},
        {"six taken, the big prize today", 0b1111110, 1, "TTTTTTA"},
    };
    open();
    for (const Case& c : cases) {
        // Only the profile is changed here; the open panel picks it up in the frame that follows.
        profile().daySign = c.daySign;
        profile().preDaySign = c.lastTakeDaysAgo == kNever ? 0 : today() - c.lastTakeDaysAgo;
        frames(1);
        EXPECT_EQ(calendar(), c.expected) << c.what;
    }
    EXPECT_EQ(cell(3).txtDay->text, "Day3");
    EXPECT_EQ(cell(7).txtPrize->text, std::to_string(prize(7)));

    // Each cell's prize picture: the first for days 1 and 2, the second for 3 and 4, the third after.
    profile().daySign = 0;
    frames(1);
    std::string pictures;
    for (int day = 1; day <= 7; ++day) {
        DaySignItem& c = cell(day);
        pictures += c.objDiamond1->activeSelf()   ? '1'
                    : c.objDiamond2->activeSelf() ? '2'
                    : c.objDiamond3->activeSelf() ? '3'
                                                  : '-';
    }
    EXPECT_EQ(pictures, "1122333");
}

TEST_F(DaySignTest, ATakeMarksTheDayAndPaysWhenTheDiamondsLand) {
    open();
    ASSERT_EQ(calendar(), "AWWWWWW");
    tapTake(1);
    EXPECT_EQ(calendar(), "TWWWWWW");
    EXPECT_EQ(profile().daySign, 0b10);
    EXPECT_EQ(profile().preDaySign, today());
    EXPECT_EQ(played("daySign"), 1);
    int flying = 0;
    for (const auto& o : session.world().objects())
        if (auto* g = o->getComponent<EffectGold>(); g && g->golds) ++flying;
    EXPECT_EQ(flying, 1) << "the diamonds fly out of the cell";
    EXPECT_EQ(profile().diamond, 0) << "paid when the diamonds land";
    // tapTake has already run one frame after the release, so this makes 75 frames, or 1.25 s at
    // 60 frames a second. The payment must fall within the next 6.
    frames(74);  // 1.25 s after the take
    EXPECT_EQ(profile().diamond, 0);
    frames(6);
    EXPECT_EQ(profile().diamond, prize(1));
    frames(120);
    EXPECT_EQ(profile().diamond, prize(1)) << "paid once";

    tapTake(2);  // waiting: its button is hidden, so the tap meets nothing
    EXPECT_EQ(profile().daySign, 0b10);
    // Calls the handler directly, past the hidden button, to show that the handler itself turns
    // down a day that is not next.
    cell(3).OnBtnTakePrize();  // not the next day
    EXPECT_EQ(profile().daySign, 0b10);

    nextDay();
    EXPECT_EQ(calendar(), "TAWWWWW");
}

TEST_F(DaySignTest, DaySevenStartsANewCycleThatOpensTheNextDay) {
    // Bits 1 to 6 are set, so the tap on day 7 completes the cycle. With daySign back at 0, only
    // preDaySign keeps day 1 closed until tomorrow.
    profile().daySign = 0b1111110;
    profile().preDaySign = today() - 1;
    open();
    tapTake(7);
    EXPECT_EQ(profile().daySign, 0) << "the full cycle is cleared at once";
    EXPECT_EQ(calendar(), "WWWWWWW");
    frames(80);
    EXPECT_EQ(profile().diamond, prize(7));
    nextDay();
    EXPECT_EQ(calendar(), "AWWWWWW");
}

TEST_F(DaySignTest, ClosingRightAfterATakeStillPaysThePrizeOnce) {
    open();
    tapTake(1);
    frames(10);
    ui().panelDaySign->getComponent<UIDaySign>()->OnBtnClose();
    EXPECT_FALSE(ui().hasPopUi());
    // With the 10 frames before closing this makes 80, the same wait after which a prize is paid
    // while the panel stays open.
    frames(70);  // the diamonds land over the main menu
    EXPECT_EQ(profile().diamond, prize(1)) << "closing early pays the prize";
    open();
    frames(120);
    EXPECT_EQ(profile().diamond, prize(1)) << "and never a second time";
    EXPECT_EQ(calendar(), "TWWWWWW");
}

TEST_F(DaySignTest, AGameClosedRightAfterATakeSavesThePrize) {
    open();
    tapTake(1);
    session.finalSave();  // the window closes, or Ctrl-C, or SIGTERM
    // Reads the stored text rather than the profile in memory, which shows that the prize was in
    // the save although the diamonds had not landed.
    const auto saved = nlohmann::json::parse(*PlayerData::ins->store->getString(PlayerData::kStoreKey));
    EXPECT_EQ(saved["diamond"], prize(1));
    EXPECT_EQ(saved["daySign"], 0b10);
    frames(120);
    EXPECT_EQ(profile().diamond, prize(1)) << "paid once";
}

// The local clock jumps while the built-in player is in a game: the calendar counts any other day
// as a new one, the tokens only a day past the last refill, and the profile is still saved.
TEST_F(DaySignTest, TheClockJumpingBackADayAndForwardAYearWhileTheGameRuns) {
    profile().unlockEffect.assign(profile().unlockEffect.size(), false);
    for (int i = 0; i < 3; ++i) profile().unlockEffect[size_t(i)] = true;  // two tokens a day
    // Taken before any jump: the table counts its days from this moment, not from wherever the
    // previous row left the clock.
    const int64_t noon = clock.nowTicks(), first = today();
    std::ostringstream log;
    // Compares with the amount just before the take, since the diamonds add up from one row to the
    // next.
    auto takeNext = [&](int day) {
        const int before = profile().diamond;
        tapTake(day);
        ui().panelDaySign->getComponent<UIDaySign>()->OnBtnClose();
        frames(80);
        EXPECT_EQ(profile().diamond, before + prize(day)) << "day " << day;
    };
    open();
    takeNext(1);

    // preGetDayLife is the day of the last refill expected after the jump. Days -1 and 0 are not
    // past the first refill, day 365 is and moves it on, and day 364 then lies before it, so the
    // tokens stay at 0.
    struct Jump {
        const char* what;
        int days;  // from the first day
        const char* calendar;
        bool refill;
        int64_t preGetDayLife;
    } jumps[] = {
        {"a day back", -1, "TAWWWWW", false, first},
        {"forward to the first day", 0, "TTAWWWW", false, first},
        {"a year on", 365, "TTTAWWW", true, first + 365},
        {"a day back from there", 364, "TTTTAWW", false, first + 365},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.what);
        // Starting from 0 makes a refill visible: 2 tokens if it came, 0 if it did not.
        profile().dayLife = 0;  // today's tokens spent
        // Gets a level going first, so that the clock jumps in the middle of play and not on the
        // menu.
        HeadlessRunner(session, true, {0, 120}, log).run();
        ASSERT_NE(scene().activeStage.get(), nullptr) << "a game is under way";
        clock.set(noon + j.days * platform::kTicksPerDay);
        const int64_t before = profile().preGetDayLife;
        // Stops the frame the tokens are refilled, before the player can spend one.
        HeadlessRunner(session, true, {0, 150}, log).run([&] { return profile().preGetDayLife != before; });
        // When no refill comes the run above simply goes to its limit, so the rows without one
        // check that the day stayed unchanged all that time.
        EXPECT_EQ(profile().preGetDayLife, j.preGetDayLife);
        EXPECT_EQ(profile().dayLife, j.refill ? 2 : 0);
        HeadlessRunner(session, true, {0, 60}, log).run();
        const auto saved = nlohmann::json::parse(*PlayerData::ins->store->getString(PlayerData::kStoreKey));
        EXPECT_EQ(saved["preGetDayLife"], j.preGetDayLife) << "the saves go on";

        while (ui().hasPopUi()) ui().popUi();
        ui().goBackMainMenu();
        session.world().pointer().release(0, 0);  // the player's hand off the screen
        frames(1);
        open();
        EXPECT_EQ(calendar(), j.calendar);
        // The first A marks the open day: in TAWWWWW it is at position 1, so day 2 is taken, and
        // the next row expects two days taken.
        takeNext(int(std::string(j.calendar).find('A')) + 1);
    }
}

}  // namespace
