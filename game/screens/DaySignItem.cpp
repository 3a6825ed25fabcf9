/*
 * Derives one calendar cell's look from the profile on each update and handles the taking of its
 * prize. The profile holds a bit mask of the days taken and the day index of the last taking;
 * nextSignDay turns the mask into the next free day, and updateShow compares that with this cell's
 * own day. Taking a prize writes both fields first, then redraws, plays the effects and promises
 * the amount for when the diamonds land.
 */
#include "game/screens/DaySignItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widget.h"
#include "game/effects/AudioMgr.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "platform/LocalClock.h"

using engine::GameObject;

namespace {

void show(GameObject* o, bool active) {
    if (o) o->setActive(active);
}

void show(engine::Text* t, bool active) {
    if (t) t->gameObject().setActive(active);
}

// Without a clock every moment is day 0: a fresh profile can still take its first prize.
int64_t today() {
    const platform::LocalClock* clock = PlayerData::ins ? PlayerData::ins->clock : nullptr;
    return clock ? platform::dayIndex(clock->nowTicks()) : 0;
}

}  // namespace

void DaySignItem::update() {
    updateShow();
}

int DaySignItem::nextSignDay() {
    if (!PlayerData::ins) return 1;
    // Bit d stands for day d and bit 0 is unused: with days 1 and 2 taken the mask is 6 and the
    // loop returns 3. It is a reference because a full mask (254) is cleared below, so even a
    // redraw can begin the new cycle.
    int32_t& taken = PlayerData::ins->data.daySign;
    for (int d = 1; d <= 7; ++d)
        if ((taken & (1 << d)) == 0) return d;
    taken = 0;
    return 1;
}

int DaySignItem::prize() const {
    // Days count from 1 and the list from 0. A day outside the list is worth 0, on the label and
    // in the payment.
    if (!Config::ins || day < 1 || day > int(Config::ins->dayPrize.size())) return 0;
    return Config::ins->dayPrize[size_t(day - 1)];
}

GameObject* DaySignItem::prizePicture() const {
    if (day <= 2) return objDiamond1.get();
    if (day <= 4) return objDiamond2.get();
    return objDiamond3.get();
}

void DaySignItem::updateShow() {
    if (engine::Text* label = txtDay.get()) {
        label->gameObject().setActive(true);
        label->text = "Day" + std::to_string(day);
    }
    const int next = nextSignDay();
    if (day < next) {  // taken in this cycle
        show(objOver.get(), true);
        for (GameObject* o : {objActive.get(), objDiamond1.get(), objDiamond2.get(), objDiamond3.get(),
                              objDiamond4.get(), objInactive.get(), btnSign.get()})
            show(o, false);
        show(txtPrize.get(), false);
        return;
    }
    show(objOver.get(), false);
    // Being next in the cycle is not enough, the day index must also differ from that of the last
    // taking: once day 3 is taken, day 4 is next but shows no button until the date changes.
    const bool available = day == next && PlayerData::ins && today() != PlayerData::ins->data.preDaySign;
    show(objActive.get(), true);
    for (GameObject* o : {objDiamond1.get(), objDiamond2.get(), objDiamond3.get(), objDiamond4.get()})
        show(o, false);
    show(prizePicture(), true);
    show(objInactive.get(), !available);
    show(btnSign.get(), available);
    if (engine::Text* amount = txtPrize.get()) {
        amount->gameObject().setActive(true);
        amount->text = std::to_string(prize());
    }
}

void DaySignItem::OnBtnTakePrize() {
    if (!PlayerData::ins || nextSignDay() != day || day > 7) return;
    // Marked before anything is played or promised, so a second press finds that nextSignDay no
    // longer gives this day and returns.
    PlayerData::ins->data.daySign |= 1 << day;
    PlayerData::ins->data.preDaySign = today();
    updateShow();
    if (GameUI::ins) {
        if (auto* widget = btnSign ? btnSign->getComponent<engine::Widget>() : nullptr) {
            // The canvas is laid out in reference units over the view, so that mapping finds the
            // button on the screen.
            float x = 0, y = 0;
            engine::UiInput::toPixels(world(), widget->centerX(), widget->centerY(), x, y);
            GameUI::ins->playGoldEffect({x, y, 0});
        }
    }
    if (AudioMgr::ins && Config::ins) AudioMgr::ins->playEffect(Config::ins->audios.daySign);
    // The prize flies in with the diamonds and is owed from now on: closing the screen, or the
    // game, before they land still pays it.
    const int diamonds = prize();
    // The amount is captured by value, so what is paid is what the cell was worth at the press.
    // Without a ledger the same delay runs on this cell's own sequence.
    if (RewardLedger::ins)
        RewardLedger::ins->promiseReward([diamonds] { return diamonds; });
    else
        startSequence().wait(RewardLedger::kRewardDelay).then([diamonds] { RewardLedger::payDiamonds(diamonds); });
}

void DaySignItem::remapReferences(const engine::CloneMap& map) {
    map.remap(uiCamera);
    map.remap(objOver);
    map.remap(objActive);
    map.remap(objDiamond1);
    map.remap(objDiamond2);
    map.remap(objDiamond3);
    map.remap(objDiamond4);
    map.remap(objInactive);
    map.remap(btnSign);
    map.remap(txtPrize);
    map.remap(txtDay);
}
