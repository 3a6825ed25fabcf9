/*
 * Runs the countdown in leftTime and redraws the screen from it, GameState and the profile every
 * frame. Continuing has two routes, a token spent at once or a video that reports back later, and
 * both end in continuePaid. resetLeftTime refills the countdown for each new fail, as start does
 * so only once.
 */
#include "game/screens/UIFail.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"

namespace {
int dayLife() { return PlayerData::ins ? PlayerData::ins->data.dayLife : 0; }

void continuePaid() {
    GameUI* ui = GameUI::ins;
    if (!ui) return;
    // The fail screen leaves the stack before play resumes; restart and home below keep the same
    // order.
    ui->popUi();
    ui->continueGame();
}

// A video that reports success only once the game has moved on (restarted, gone home) has no
// failed game left to continue: popping and continuing then would start play over whatever
// screen is shown.
void videoContinue(bool success) {
    GameUI* ui = GameUI::ins;
    engine::GameObject* top = ui ? ui->topUi() : nullptr;
    // Only the fail screen on top counts. With another screen over it, such as the store, a late
    // success is dropped too.
    if (!success || !top || top != ui->panelFailMenu.get()) return;
    continuePaid();
}
}  // namespace

void UIFail::start() {
    leftTime = Config::ins->stage.failWaitContinueTimeSecond;
}

void UIFail::resetLeftTime() {
    const float length = Config::ins->stage.failWaitContinueTimeSecond;
    leftTime = length;
    if (auto* bar = sliderLeftTime.get()) bar->maxValue = length;
    if (auto* b = btnContinue.get()) b->interactable = true;
}

void UIFail::update() {
    // leftTime keeps falling below zero; the lines that show it clamp it to 0.
    leftTime -= world().deltaTime();
    if (auto* t = textCurLevel.get()) t->text = "LEVEL " + std::to_string(GameState::level);
    if (auto* t = score.get()) t->text = std::to_string(GameState::score);
    if (auto* bar = progress.get()) bar->setValueWithoutNotify(GameState::progress);
    // Rounded up, so 3.2 s left reads "4", and "0" appears only when the time is really over.
    if (auto* t = txtProgress.get()) t->text = leftTime > 0 ? std::to_string(int(std::ceil(leftTime))) : "0";
    if (auto* bar = sliderLeftTime.get()) bar->setValueWithoutNotify(leftTime > 0 ? leftTime : 0);
    // Continuing needs time left and a way to pay: a token, or a video that is ready.
    if (auto* b = btnContinue.get())
        b->interactable = leftTime > 0 && (dayLife() > 0 || AdsHelper::ins->isVideoLoaded());
    if (engine::GameObject* marker = cure.get()) marker->setActive(dayLife() > 0);
    if (engine::GameObject* marker = videoMark.get()) marker->setActive(dayLife() <= 0);
    // Rounded down, so 0.629 reads "62%" and "100%" needs a progress of at least 1.
    if (auto* t = txtHowFar.get()) t->text = std::to_string(int(std::floor(GameState::progress * 100))) + "%";
    // Reuses the text set a few lines up, so both countdowns agree within the frame.
    if (auto* t = txtSecondsLeft.get()) t->text = (txtProgress ? txtProgress->text : std::string("0")) + " s";
}

void UIFail::OnBtnContinue() {
    // A token goes first, even when a video is ready. It is taken before play resumes, and no
    // video is asked for.
    if (PlayerData::ins && PlayerData::ins->data.dayLife > 0) {
        PlayerData::ins->data.dayLife -= 1;
        continuePaid();
        return;
    }
    // Asked again at the press, because the button's state dates from the last update.
    if (!AdsHelper::ins->isVideoLoaded()) return;
    // The handler captures nothing from this screen and finds the screen manager again when it
    // runs, so one copy serves every video.
    if (!videoDone_) videoDone_ = videoContinue;
    AdsHelper::ins->showVideo(videoDone_);
}

void UIFail::OnBtnRestart() {
    if (!GameUI::ins) return;
    GameUI::ins->popUi();
    GameUI::ins->restartGame();
}

void UIFail::OnBtnHome() {
    if (!GameUI::ins) return;
    GameUI::ins->popUi();
    GameUI::ins->goBackMainMenu();
}

void UIFail::OnBtnShop() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelStore.get());
}

void UIFail::OnBtnConfig() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelConfig.get());
}

void UIFail::remapReferences(const engine::CloneMap& map) {
    map.remap(textCurLevel);
    map.remap(score);
    map.remap(progress);
    map.remap(txtProgress);
    map.remap(sliderLeftTime);
    map.remap(btnContinue);
    map.remap(cure);
    map.remap(videoMark);
    map.remap(txtHowFar);
    map.remap(txtSecondsLeft);
}
