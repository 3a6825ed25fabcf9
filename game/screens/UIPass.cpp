#include "game/screens/UIPass.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/ui/UiInput.h"
#include "game/effects/AudioMgr.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/BallUnlock.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIUnlockTip.h"
#include "game/social/GoogleService.h"
#include "game/ads/AdsHelper.h"

int UIPass::getPassPrizeDiamond() {
    // The division drops the half: level 7 gives 3 + 10 = 13, and level 8 gives 14.
    return GameState::level / 2 + 10;
}

// The screen is pushed from the pass's timed sequence, after this frame's updates: it shows the
// level just passed in the very frame it first appears, not the one before.
void UIPass::onEnable() {
    GameUI* ui = GameUI::ins;
    // Not yet on the stack: pushed for a new pass, not uncovered by the store above it closing.
    if (ui && std::find(ui->uiStack.begin(), ui->uiStack.end(), GameUI::Panel(&gameObject())) == ui->uiStack.end())
        bonusTaken_ = false;
    showLevel();
}

void UIPass::update() { showLevel(); }

void UIPass::showLevel() {
    if (auto* t = textCurLevel.get()) t->text = "LEVEL " + std::to_string(GameState::level);
    if (auto* t = textScore.get()) t->text = std::to_string(GameState::score);
    // Appended, not "x" + ...: GCC 12's optimiser warns falsely on that form (-Wrestrict).
    if (auto* t = textDiamond.get()) t->text = std::string("x").append(std::to_string(getPassPrizeDiamond()));
    if (engine::Button* bonus = btnBonus.get())
        bonus->gameObject().setActive(!bonusTaken_ && AdsHelper::ins->isVideoLoaded());
}

void UIPass::OnBtnNextPass() {
    GameUI* ui = GameUI::ins;
    if (!ui) return;
    const int passed = GameState::level;
    const int prize = getPassPrizeDiamond();
    ui->popUi();
    ui->finishLevel();
    ui->restartGame();
    RewardLedger::payDiamonds(prize);
    const int unlocked = BallUnlock::ballForLevel(passed);
    if (PlayerData::ins && Config::ins && unlocked >= 0) {
        auto& unlockBall = PlayerData::ins->data.unlockBall;
        const size_t ball = size_t(unlocked);
        // A saved list may be longer than the store: only a ball the store has can be unlocked.
        if (ball < unlockBall.size() && ball < Config::ins->shopBallItemCfgs.size()) {
            unlockBall[ball] = true;
            if (auto* tip = ui->panelUnlockTip ? ui->panelUnlockTip->getComponent<UIUnlockTip>() : nullptr)
                tip->ShowUnlockTip(int(ball));
            ui->pushUi(ui->panelUnlockTip.get());
        }
    }
    if (GoogleService* leaderboard = googleService.get()) leaderboard->TryReportBestScore();
}

void UIPass::OnBtnHome() {
    GameUI* ui = GameUI::ins;
    if (!ui) return;
    ui->popUi();
    ui->goBackMainMenu();
    RewardLedger::payDiamonds(getPassPrizeDiamond());
}

void UIPass::OnBtnStore() {
    if (GameUI::ins) GameUI::ins->pushUi(GameUI::ins->panelStore.get());
}

void UIPass::OnBtnBonus() {
    if (bonusTaken_ || !AdsHelper::ins->isVideoLoaded()) return;
    engine::Ref<UIPass> self(this);
    AdsHelper::ins->showVideo([self](bool success) {
        if (success && self) self->bonusPaid();
    });
}

void UIPass::bonusPaid() {
    GameUI* ui = GameUI::ins;
    // A second video watched for the same pass earns nothing more.
    if (!ui || bonusTaken_) return;
    bonusTaken_ = true;
    // The diamonds burst out of the bonus button, wherever the window shows it; then it goes.
    if (engine::Button* bonus = btnBonus.get()) {
        float px, py;
        engine::UiInput::toPixels(world(), bonus->centerX(), bonus->centerY(), px, py);
        ui->playGoldEffect({px, py, 0});
        bonus->gameObject().setActive(false);
    }
    if (AudioMgr::ins && Config::ins) AudioMgr::ins->playEffect(Config::ins->audios.daySign);
    // The second prize flies in with the diamonds: it is owed from now on, whether the player
    // waits for the screen to go on by itself or leaves it first.
    const int prize = getPassPrizeDiamond();
    RewardLedger* ledger = RewardLedger::ins;
    const int second = ledger ? ledger->promiseReward([prize] { return prize; }) : 0;
    startSequence().wait(RewardLedger::kRewardDelay).then([this, second, prize] {
        OnBtnNextPass();
        // Without a ledger (a scene that has none) nothing was owed: it is paid here.
        if (!second)
            RewardLedger::payDiamonds(prize);
        else if (RewardLedger::ins)
            RewardLedger::ins->payReward(second);
    });
}

void UIPass::remapReferences(const engine::CloneMap& map) {
    map.remap(googleService);
    map.remap(uiCamera);
    map.remap(textCurLevel);
    map.remap(textScore);
    map.remap(textDiamond);
    map.remap(btnBonus);
}
